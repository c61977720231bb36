// The play program: `skystack play`, started by the `skystack` tool with the command line the
// user gave it.

#include <iostream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"

int main(int argc, char** argv) {
    return runCommandLine({&kPlayCommand, 1}, std::vector<std::string>(argv + 1, argv + argc),
                          argv[0], std::cout, std::cerr);
}
