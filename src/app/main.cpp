#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CheckCommand.h"
#include "app/DemoCommand.h"
#include "app/DiffCheckCommand.h"
#include "app/GenerateCommand.h"
#include "app/HintCommand.h"
#include "app/PlayCommand.h"
#include "app/RenderCommand.h"
#include "app/SimCommand.h"
#include "app/SoakCommand.h"
#include "app/SolveCommand.h"
#include "app/TypesCommand.h"

namespace {

void printUsage(std::ostream& out) {
    out << "usage: skystack <command> [options]\n"
           "\n"
           "commands:\n"
           "  play [--store PATH]\n"
           "           play the game in this terminal (arrow keys, Enter, q to quit)\n"
           "  sim (LEVEL_FILE | --levels) [--swipes SWIPES] [--seed N] [--trace] [--store PATH]\n"
           "      [--after-finish next|retry|skip]\n"
           "           play a level without a window and print the result as JSON\n"
           "  demo [--store PATH]\n"
           "           run the level framework's demonstration levels and print what happens\n"
           "  render LEVEL_FILE --out PICTURE.png [--swipes SWIPES] [--at SECONDS] [--size WxH]\n"
           "      [--view start|game]\n"
           "           draw the game at a moment of a level into a PNG file, without a display\n"
           "  solve LEVEL_FILE [--depth N] [--max-positions N] [--time-limit S]\n"
           "           find the shortest swipe sequences that finish a level\n"
           "  check LEVEL_FILE... [--json]\n"
           "           prove levels: can they end, their par, their positions and dead ends\n"
           "  hint LEVEL_FILE [--swipes SWIPES]\n"
           "           the next swipe of a shortest ending from where the swipes lead\n"
           "  generate --size WxH --colours N --par K [--obstacles M] [--seed S] [--count C]\n"
           "      --out DIR\n"
           "           write random boards proven to have that par and no dead end\n"
           "  diffcheck [--seed S] [--boards N]\n"
           "           play random boards through the rules model and the game, and compare\n"
           "  soak [--seed S] [--swipes N]\n"
           "           play random boards with random swipes and check the game's invariants\n"
           "  types    list the component and asset types content files may use, with their "
           "fields\n"
           "  help     show this text\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "help" || std::string_view(argv[1]) == "--help") {
        printUsage(std::cout);
        return 0;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "play") return runPlayCommand(args, argv[0], std::cout, std::cerr);
    if (command == "sim") return runSimCommand(args, argv[0], std::cout, std::cerr);
    if (command == "render") return runRenderCommand(args, argv[0], std::cout, std::cerr);
    if (command == "solve") return runSolveCommand(args, std::cout, std::cerr);
    if (command == "check") return runCheckCommand(args, std::cout, std::cerr);
    if (command == "hint") return runHintCommand(args, std::cout, std::cerr);
    if (command == "generate") return runGenerateCommand(args, std::cout, std::cerr);
    if (command == "diffcheck") return runDiffCheckCommand(args, argv[0], std::cout, std::cerr);
    if (command == "soak") return runSoakCommand(args, argv[0], std::cout, std::cerr);
    if (command == "types") return runTypesCommand(std::cout);
    if (command == "demo") return runDemoCommand(args, argv[0], std::cout, std::cerr);
    std::cerr << "skystack: unknown command \"" << command << "\"\n";
    printUsage(std::cerr);
    return 2;
}
