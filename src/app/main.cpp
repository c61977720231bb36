#include <iostream>
#include <string_view>

namespace {

void printUsage(std::ostream& out) {
    out << "usage: skystack <command> [options]\n"
           "\n"
           "commands:\n"
           "  help     show this text\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "help" || std::string_view(argv[1]) == "--help") {
        printUsage(std::cout);
        return 0;
    }
    std::cerr << "skystack: unknown command \"" << argv[1] << "\"\n";
    printUsage(std::cerr);
    return 2;
}
