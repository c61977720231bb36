#pragma once

// A piece of some input as a message may quote it: control characters and bytes that are not
// UTF-8 written as escapes ("\0", "\x01", "\xFF"), and no more than a few characters of it,
// the start or the end kept, with "..." where the rest was cut. A huge or binary input still
// makes a short, printable message.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class ExcerptKeeps { Start, End };

std::string excerptOf(std::string_view raw, std::size_t characters, ExcerptKeeps keeps);

}  // namespace platform
