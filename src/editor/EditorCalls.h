#pragma once

// What the level editor in the browser (web/editor.html) asks of the game's own code, each a
// JSON text in and out, so that the page, its worker and the tests read the same answers:
// the level file read with the game's reader (whose messages name the place), written back as
// the tools write it, and checked as `skystack check` checks it.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/Search.h"

namespace editor {

// The level file `text` read as the game reads one, a board without buildings allowed (a
// board being drawn has none yet); `source` names it in messages ("the pasted level").
//   {"level": {...the file's keys, "grid" as rows of tokens...},
//    "colours": {"r": {"css": "#CE3B2A", "mark": 5, "name": "red"}, ...}}
//   {"error": "the pasted level: grid row 2, column 3 (\"x1\"): the palette has no letter \"x\""}
// The rows of "grid" are lists of cell tokens: ".", "#", "r1", "r4+r1".
std::string readLevel(std::string_view text, const std::string& source);

// The level file as the game's tools write it (keys in their order, columns lined up):
//   {"text": "{\n  \"name\": ...}\n"} or {"error": "..."}
std::string writeLevel(std::string_view text, const std::string& source);

// `skystack check` on the level: {"error": ...} for a file that cannot be played, else the
// keys of `skystack check --json` (ok, complete, stopped, canEnd, par, shortestEnding,
// positions, endings, deadEnds, wayIntoDeadEnd, deadEnd, deadEndsIntended, problems) and
// notes, with "solutionBoards" and "deadEndBoards": the boards from the start along the
// shortest ending and along the shortest way into a dead end, each a list of rows of tokens.
std::string checkLevel(std::string_view text, const std::string& source, std::size_t maxPositions,
                       const model::ProgressReport& progress = {});

// The board's code, which a link carries (share/BoardCode.h): {"code": "1.KBRI..."} or
// {"error": "..."}.
std::string boardCode(std::string_view text, const std::string& source);

// The board of a link (".../#b=CODE", "#b=CODE" or the code alone), as readLevel answers:
// {"level": ..., "colours": ...}, {"error": "the link: ..."} for a code that is no board's, or
// {} for a link that carries none.
std::string levelOfLink(std::string_view link);

// The daily board of a UTC date ("2026-12-25", share/DailyBoard.h), for the game's page, which
// carries no generator of its own: {"text": "...the level file...", "tries": 38,
// "positions": 51234} or {"error": "..."}.
std::string dailyLevel(std::string_view date);

// The game's own colours, lightest first: [{"letter": "y", "name": "yellow", "css":
// "#FFE342", "mark": 1}, ...].
std::string shippedColours();

}  // namespace editor
