#include "app/Commands.h"

#include <algorithm>
#include <array>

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

using Args = std::vector<std::string>;

const std::array<CommandEntry, 11> kCommands{{
    {"play", "play the game in a window, or in this terminal without a display", runPlayCommand},
    {"sim", "play a level without a window and print the result as JSON", runSimCommand},
    {"render", "draw the game at a moment of a level into a PNG file, without a display",
     runRenderCommand},
    {"check", "prove levels: can they end, their par, their positions and dead ends",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runCheckCommand(a, o, e);
     }},
    {"hint", "the next swipe of a shortest ending from where the swipes lead",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runHintCommand(a, o, e);
     }},
    {"solve", "find the shortest swipe sequences that finish a level",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runSolveCommand(a, o, e);
     }},
    {"generate", "write random boards proven to have a par and no dead end",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runGenerateCommand(a, o, e);
     }},
    {"diffcheck", "play random boards through the rules model and the game, and compare",
     runDiffCheckCommand},
    {"soak", "play random boards with random swipes and check the game's invariants",
     runSoakCommand},
    {"demo", "run the level framework's demonstration levels and print what happens",
     runDemoCommand},
    {"types", "list the component and asset types that content files may use",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runTypesCommand(a, o, e);
     }},
}};

constexpr std::size_t kNameColumn = 13;

std::string commandLine(std::string_view name, std::string_view summary) {
    std::string line = "  " + std::string(name);
    line.resize(std::max(kNameColumn, line.size() + 1), ' ');
    return line + std::string(summary) + '\n';
}

}  // namespace

std::span<const CommandEntry> commands() {
    return kCommands;
}

const CommandEntry* findCommand(std::string_view name) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [name](const CommandEntry& c) { return c.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::string mainUsage() {
    std::string text =
        "usage: skystack <command> [options]\n"
        "\n"
        "commands:\n";
    for (const CommandEntry& command : kCommands)
        text += commandLine(command.name, command.summary);
    text += commandLine("help", "this text; help COMMAND (or COMMAND --help) shows its options");
    return text;
}

int runCommandLine(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err) {
    if (args.empty()) {
        err << mainUsage();
        return 2;
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || (first == "help" && args.size() == 1)) {
        out << mainUsage();
        return 0;
    }
    const bool asksForHelp = first == "help";
    const std::string& name = asksForHelp ? args[1] : first;
    const CommandEntry* command = findCommand(name);
    if (!command) {
        err << "skystack: unknown command \"" << name << "\"\n" << mainUsage();
        return 2;
    }
    if (asksForHelp) return command->run({"--help"}, argv0, out, err);
    return command->run(Args(args.begin() + 1, args.end()), argv0, out, err);
}
