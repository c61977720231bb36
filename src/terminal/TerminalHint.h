#pragma once

// The hint as the terminal shows it for a moment after the H key: the four directions with
// the one to swipe highlighted, or why there is none.

#include "host/BoardSearch.h"
#include "terminal/TerminalCanvas.h"

StyledLine hintLine(const host::BoardVerdict& hint);
