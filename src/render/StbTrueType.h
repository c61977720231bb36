#pragma once

// stb_truetype's declarations; its implementation is compiled once, in StbTrueType.cpp,
// because the browser build cannot link the system's libstb.
#include <stb/stb_truetype.h>
