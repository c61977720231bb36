#pragma once

// The game in a colour terminal, on the game shell (host/GameShell.h) with its one key map:
// arrow keys or WASD swipe, Enter taps the shown button, h hints, u (or Backspace, Ctrl+Z)
// undoes, r retries, n skips, q quits. A dead end says so and offers undo and a retry. The
// board is drawn as large as the terminal allows and again at once when the terminal is
// resized; the terminal is put back however the game ends (terminal/RawTerminal.h).

#include <optional>
#include <ostream>
#include <string>

#include "host/GameSession.h"

// Plays until the player quits or a signal asks to stop; returns the exit status (2 when the
// game could not go on, 128 and the signal's number after a signal) and says at the end
// whether the progress was kept. `board`: a board's code or link to play first, outside the
// level list. Share (L) shows the board's link under the board, to be copied from there.
int runTerminalPlay(const host::SessionOptions& options, std::ostream& out, std::ostream& err,
                    const std::optional<std::string>& board = std::nullopt);
