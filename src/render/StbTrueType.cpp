// The one translation unit that compiles stb_truetype's implementation (its warnings are
// silenced for this file alone in src/CMakeLists.txt: it is not our code).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
