/*
 * Holds the table of the tool's subcommands, each with a name, a one-line summary and a function
 * to run, and hands it out through one accessor. The entries share one call signature that takes
 * the arguments, argv0 and two streams, and small lambdas adapt the commands whose own functions
 * take less. Adding a command means including its header, adding an entry and raising the array
 * size.
 */
#include "app/ToolCommands.h"

#include <array>

#include "app/CheckCommand.h"
#include "app/DailyCommand.h"
#include "app/DemoCommand.h"
#include "app/DiffCheckCommand.h"
#include "app/GenerateCommand.h"
#include "app/GraphicsProgram.h"
#include "app/HintCommand.h"
#include "app/LinkCommand.h"
#include "app/SimCommand.h"
#include "app/SoakCommand.h"
#include "app/SolveCommand.h"
#include "app/TypesCommand.h"

namespace {

using Args = std::vector<std::string>;

// The size must match the number of entries: one too many does not compile, but one too few leaves
// an empty entry at the end without an error.
const std::array<CommandEntry, 13> kCommands{{
    {kPlay.name, kPlay.summary,
     [](const Args& a, const char* argv0, std::ostream&, std::ostream& e) {
         // Play and render take their name and summary from the same constant that is passed on
         // here, so the table and the launch cannot disagree. The output stream is not forwarded,
         // only the error stream.
         return runInGraphicsProgram(kPlay, a, argv0, e);
     }},
    {"sim", "play a level without a window and print the result as JSON", runSimCommand},
    {kRender.name, kRender.summary,
     [](const Args& a, const char* argv0, std::ostream&, std::ostream& e) {
         return runInGraphicsProgram(kRender, a, argv0, e);
     }},
    {"check", "prove levels: can they end, their par, their positions and dead ends",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         // This command has no use for argv0, so the lambda drops it. Commands that take all four
         // parameters, such as sim and soak, are listed directly.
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
    {"link", "print a level's board code and link, or write the level of a code",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runLinkCommand(a, o, e);
     }},
    {"daily", "write the daily board of a date, as every player gets it",
     [](const Args& a, const char*, std::ostream& o, std::ostream& e) {
         return runDailyCommand(a, o, e);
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

}  // namespace

// The array has static storage, so a result that merely refers to it stays valid for the rest of
// the run.
CommandTable toolCommands() {
    return kCommands;
}
