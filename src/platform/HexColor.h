#pragma once

// A colour as content writes it in hex: "#RRGGBB", or "#RRGGBBAA" with alpha. Each channel is
// two hex digits (either case) read as 0 to 255 and scaled to 0 to 1; alpha is 1 when left
// out. Every reader of colours in text (content fields, level palettes) takes them here, so
// that they accept the same texts.
//
//   parseHexColor("#E53935")    {0.898, 0.224, 0.208, 1}
//   parseHexColor("#00000080")  {0, 0, 0, 0.502}
//   parseHexColor("E53935")     none: the '#' is required
//   parseHexColor("#E539")      none: six or eight digits only

#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace platform {

// The colour, or none when the text is not exactly one of the two forms; callers word the
// error for their own file.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace platform
