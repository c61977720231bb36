#pragma once

// The hint as the terminal shows it for a moment after the H key: the four directions with
// the one to swipe highlighted, or why there is none.

#include "app/TerminalCanvas.h"
#include "model/LiveHint.h"

StyledLine hintLine(const model::LiveHint& hint);
