/*
 * Turns raw bytes into a short printable quote. Each UTF-8 sequence or escaped byte becomes one
 * unit, and the limit counts units, so a cut never splits a character or an escape.
 */
#include "platform/TextExcerpt.h"

#include <vector>

namespace platform {
namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not well formed.
std::size_t utf8Length(std::string_view text) {
    // Reads the first byte unchecked, so `text` must not be empty; the loop in excerptOf ensures
    // that.
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0x80 to 0xBF only continue a sequence, and 0xC0, 0xC1 and 0xF5 upward never occur in UTF-8,
    // so they all give 0.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string excerptOf(std::string_view raw, std::size_t characters, ExcerptKeeps keeps) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < raw.size();) {
        // From the start, what is past the kept characters need not be read.
        if (keeps == ExcerptKeeps::Start && shown.size() > characters) break;
        const auto byte = static_cast<unsigned char>(raw[i]);
        const std::size_t length = utf8Length(raw.substr(i));
        if (length > 1 || (length == 1 && byte >= 0x20 && byte != 0x7F)) {
            shown.emplace_back(raw.substr(i, length));
            i += length;
            continue;
        }
        static const char* digits = "0123456789ABCDEF";
        // Byte 0x1B becomes \x1B: its high four bits pick the 1, its low four the B.
        shown.push_back(byte == 0 ? std::string("\\0")
                                  : std::string("\\x") + digits[byte >> 4] + digits[byte & 15]);
        ++i;
    }
    if (shown.size() <= characters) {
        std::string out;
        for (const std::string& c : shown)
            out += c;
        return out;
    }
    std::string out = keeps == ExcerptKeeps::End ? "..." : "";
    // With 10 units and a limit of 4, End shows units 6 to 9; the dots come on top of the limit.
    const std::size_t from = keeps == ExcerptKeeps::End ? shown.size() - characters : 0;
    for (std::size_t i = from; i < from + characters; ++i)
        out += shown[i];
    return keeps == ExcerptKeeps::Start ? out + "..." : out;
}

}  // namespace platform
