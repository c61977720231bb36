#pragma once

// A board as a short text that travels in a link: the grid with its obstacles, buildings and
// towers, the palette, par, solution, whether dead ends are meant, the name and the tip.
// It is URL-safe (letters, digits, "-", "_" and one "."), so a link carries it in its
// fragment as it stands: https://example.org/skystack/#b=1.KBRIAAl...
//
//   const std::string code = share::encodeBoard(level);   // level: as the level reader made it
//   const LevelDescription back = share::decodeBoard(code);  // throws share::BoardCodeError
//
// The code begins with its version and a dot ("1."): a build reads every version up to
// kBoardCodeVersion and refuses a newer one by name, and a version's layout never changes
// once released, so a link made today reads in every later build. docs/board-links.md
// describes the layout and the version rule.
//
// The code does not carry the ending's decorations (a decoded board has the standard set)
// and names of more than kMaxCodeNameBytes bytes are cut. A colour that is one of the game's
// own travels as its number, any other as 8 bits a channel, as "#RRGGBBAA" writes it.
//
// Decoding trusts nothing: every field is checked against the level limits
// (board/LevelFile.h) as it is read, the result is read once more by the level reader, and
// any fault is a BoardCodeError that says what is wrong and at which character.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "format/LevelFile.h"

namespace share {

// The version this build writes, and the newest it reads.
inline constexpr int kBoardCodeVersion = 1;
// A code of the largest legal board (16 x 16 towers of 8 floors of level 999) takes 7,409
// characters; anything longer is no board's.
inline constexpr std::size_t kMaxBoardCodeCharacters = 8192;
// The name travels cut to this many bytes of UTF-8 (at a character's edge).
inline constexpr std::size_t kMaxCodeNameBytes = 48;

// A code that is no board's: what is wrong (message()) and the character where it was found
// (position(), from 1; 0 when it concerns the code as a whole). what() says both.
class BoardCodeError : public std::runtime_error {
public:
    BoardCodeError(const std::string& message, std::size_t position);
    const std::string& message() const { return message_; }
    std::size_t position() const { return position_; }

private:
    std::string message_;
    std::size_t position_;
};

// The code of a level. Throws std::invalid_argument for a level the level reader would
// refuse (past the limits, a letter missing from the palette, no building), and for one
// whose code would be longer than kMaxBoardCodeCharacters (a solution of thousands of
// swipes).
std::string encodeBoard(const LevelDescription& level);

// The level of a code, with `source` (for the level's messages) left empty. Throws
// BoardCodeError.
LevelDescription decodeBoard(std::string_view code);

// The envelope of the layout's fields, given as "0" and "1" (other characters are for
// reading and skipped): version, length and check. For tests that make codes which check out
// and yet hold faults, as a crafted link may.
std::string sealFields(std::string_view fieldBits, int version = kBoardCodeVersion);

// Where links lead when no other page is named: the page that `make web` serves on this
// machine. A host of its own is named with `skystack link --base URL`, or for the game's
// Share with $SKYSTACK_LINK_BASE.
inline constexpr std::string_view kDefaultLinkBase = "http://127.0.0.1:8080/";

// "<base>#b=<code>": `base` up to any fragment of its own.
std::string boardLink(std::string_view base, std::string_view code);
// The code that a link or its fragment carries: "https://.../#b=CODE", "#b=CODE", "b=CODE"
// (among other "&"-joined fields); a text without "#" or "=" is taken as the code itself.
// None when a fragment names no board.
std::optional<std::string> codeInLink(std::string_view text);

}  // namespace share
