/*
 * Passes the arguments after the program's name to the command table and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/ToolCommands.h"

int main(int argc, char** argv) {
    return runCommandLine(toolCommands(), std::vector<std::string>(argv + 1, argv + argc), argv[0],
                          std::cout, std::cerr);
}
