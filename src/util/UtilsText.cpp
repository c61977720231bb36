/*
 * Cuts a text at each separator and copies the pieces, so they outlive the view they came from.
 */
#include "util/Utils.h"

namespace Brevant::Utils {

std::vector<std::string> Utils::Split(std::string_view fullString, char splitChar) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = fullString.find(splitChar, start);
        if (end == std::string_view::npos) {
            // After a closing separator, start equals the size and substr gives the empty last
            // piece: "a," yields "a" and "".
            pieces.emplace_back(fullString.substr(start));
            return pieces;
        }
        pieces.emplace_back(fullString.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace Brevant::Utils
