// The one translation unit that compiles stb_image_write's implementation (its warnings are
// silenced for this file alone in src/CMakeLists.txt: it is not our code).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
