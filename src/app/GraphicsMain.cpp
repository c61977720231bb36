// The graphics program: `skystack play` and `skystack render`, started by the `skystack` tool
// with the command line the user gave it.

#include <iostream>
#include <string>
#include <vector>

#include "app/GraphicsCommands.h"

int main(int argc, char** argv) {
    return runCommandLine(graphicsCommands(), std::vector<std::string>(argv + 1, argv + argc),
                          argv[0], std::cout, std::cerr);
}
