#include "app/PlayCommand.h"

#include <random>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/TerminalPlay.h"
#include "desktop/HostChoice.h"
#include "desktop/WindowPlay.h"
#include "host/ContentFolder.h"
#include "host/GameSession.h"
#include "host/UserDataFolder.h"

namespace {

// The options of both hosts: the window's own are read here too, so that the usage lists
// them and a bad value is refused before a window opens.
OptionParser optionsOf(std::optional<std::filesystem::path>& store,
                       std::optional<std::filesystem::path>& content) {
    OptionParser parser("play");
    const auto ignore = [] {};
    parser.flag("--window", "play in a window (the default when a display is there)", ignore)
        .flag("--terminal", "play in this terminal (the default without a display)", ignore)
        .value("--store", "PATH",
               "the progress file, in a folder that exists (default: progress.json in the user's "
               "data folder; $SKYSTACK_STORE names another)",
               [&store](const std::string& text) { store = pathValue("--store", text); })
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&content](const std::string& text) { content = pathValue("--content", text); })
        .flag("--automation",
              "window: print the game's state as one JSON line after every frame that changed it",
              ignore)
        .value("--size", "WxH", "window: its size in window units (default 540x960)",
               [](const std::string& text) { sizeOf("--size", text, 180, 8192, "540x960"); })
        .flag("--no-vsync", "window: do not wait for the display; frames are limited to --fps",
              ignore)
        .value("--fps", "N",
               "window: the frame limit without vsync (default: the display's rate; 0: none)",
               [](const std::string& text) { wholeNumber("--fps", text, 0, 1000); })
        .flag("--stats", "window: print frame figures as JSON on stderr when the window closes",
              ignore);
    return parser;
}

}  // namespace

int runPlayCommand(const std::vector<std::string>& arguments, const char* argv0, std::ostream& out,
                   std::ostream& err) {
    std::optional<std::filesystem::path> namedStore;
    std::optional<std::filesystem::path> content;
    const OptionParser parser = optionsOf(namedStore, content);
    if (const auto status = parseCommandLine(parser, arguments, out, err)) return *status;
    const HostChoice choice = choosePlayHost(arguments, environmentHasDisplay());
    if (!choice.error.empty()) {
        err << "skystack play: " << choice.error << '\n';
        return 2;
    }
    if (choice.host == PlayHost::Window) {
        try {
            return desktop::runWindowPlay(choice.arguments, argv0, out, err);
        } catch (const desktop::WindowUnavailable& e) {
            err << "skystack play: " << e.what() << '\n';
            if (choice.forced) return 2;
            err << "skystack play: playing in the terminal instead\n";
        }
    }
    host::SessionOptions options;
    options.seed = std::random_device{}();
    const host::PlayerFiles files = host::playerFiles(namedStore);
    if (files.problem) {
        err << "skystack play: " << *files.problem << '\n';
        return 2;
    }
    options.store = files.store;
    options.analyticsFile = files.analytics;
    options.content = findContentFolder(content, argv0);

    return runTerminalPlay(options, out, err);
}
