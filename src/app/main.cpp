#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"

int main(int argc, char** argv) {
    return runCommandLine(std::vector<std::string>(argv + 1, argv + argc), argv[0], std::cout,
                          std::cerr);
}
