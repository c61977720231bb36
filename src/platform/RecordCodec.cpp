/*
 * Words the expected shape of a record for error messages; a single key gets neither comma nor
 * "and".
 */
#include "platform/RecordCodec.h"

namespace platform::detail {

std::string describeRecord(std::initializer_list<const char*> keys) {
    std::string out = "an object with the keys ";
    std::size_t i = 0;
    for (const char* key : keys) {
        if (i > 0) out += (i + 1 == keys.size()) ? " and " : ", ";
        out += key;
        ++i;
    }
    return out;
}

}  // namespace platform::detail
