#pragma once

// stb_image_write's declarations; the implementation is compiled once, in StbImageWrite.cpp.
#include <stb/stb_image_write.h>
