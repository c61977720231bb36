// The render program: `skystack render`, started by the `skystack` tool with the command
// line the user gave it. It links the offscreen renderer and no window or audio library.

#include <iostream>
#include <string>
#include <vector>

#include "app/RenderCommand.h"

int main(int argc, char** argv) {
    return runCommandLine({&kRenderCommand, 1}, std::vector<std::string>(argv + 1, argv + argc),
                          argv[0], std::cout, std::cerr);
}
