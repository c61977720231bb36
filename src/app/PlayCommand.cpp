/*
 * Reads the command line into one WindowPlayOptions, settles which host plays, and hands over to
 * it. The window gets all the options; the terminal gets only the store, the content folder and
 * the board. A window that proves unavailable leads on to the terminal unless the choice was
 * forced. Each step returns early with an exit status when it ends the command, so the order of
 * the steps decides which problem the user hears about first.
 */
#include "app/PlayCommand.h"

#include <random>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "desktop/HostChoice.h"
#include "desktop/WindowPlay.h"
#include "host/ContentFolder.h"
#include "host/GameSession.h"
#include "host/KeyMap.h"
#include "host/UserDataFolder.h"
#include "share/BoardCode.h"
#include "terminal/TerminalPlay.h"

namespace {

// The options of both hosts, read once: the window's own are read here too, so that the
// usage lists them and a bad value is refused before a window opens.
OptionParser optionsOf(desktop::WindowPlayOptions& o) {
    // The setters below hold `o` by reference and run when the parser is used, so `o` has to
    // outlive the parser returned here.
    OptionParser parser("play");
    // The two host flags store nothing: the parser needs them only to accept and list them, and
    // choosePlayHost is given the raw arguments to settle the host.
    const auto ignore = [] {};
    parser.flag("--window", "play in a window (the default when a display is there)", ignore)
        .flag("--terminal", "play in this terminal (the default without a display)", ignore)
        .value("--store", "PATH",
               "the progress file, in a folder that exists (default: progress.json in the user's "
               "data folder; $SKYSTACK_STORE names another)",
               [&o](const std::string& text) { o.store = pathValue("--store", text); })
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&o](const std::string& text) { o.content = pathValue("--content", text); })
        .value("--board", "CODE",
               "play this board first, outside the level list: a board's code or a link "
               "(skystack link); the progress stays as it is",
               [&o](const std::string& text) { o.board = text; })
        .flag("--automation",
              "window: print the game's state as one JSON line after every frame that changed it",
              [&o] { o.automation = true; })
        .value("--size", "WxH", "window: its size in window units (default 540x960)",
               [&o](const std::string& text) {
                   // Read into a local first: when sizeOf throws, the window keeps the size it
                   // had.
                   const Size size = sizeOf("--size", text, 180, 8192, "540x960");
                   o.window.width = size.width;
                   o.window.height = size.height;
               })
        .flag("--no-vsync", "window: do not wait for the display; frames are limited to --fps",
              [&o] { o.window.vsync = false; })
        .value("--fps", "N",
               "window: the frame limit without vsync (default: the display's rate; 0: none)",
               [&o](const std::string& text) {
                   // The range check comes before the cast, so the value fits an int with room to
                   // spare.
                   o.fps = static_cast<int>(wholeNumber("--fps", text, 0, 1000));
               })
        .value("--scene-scale", "S",
               "window: draw moving scenes at this share of the pixels in each axis, from 0.5 "
               "to 1 (default auto: lowered while moves draw slower than the display)",
               [&o](const std::string& text) {
                   // Tested before the number reader, which would refuse the word. An empty
                   // sceneScale stands for the automatic choice.
                   if (text == "auto") {
                       o.sceneScale.reset();
                   } else {
                       // Both ends, 0.5 and 1, are exact as floats, so narrowing from double
                       // cannot push a value out of the range.
                       o.sceneScale = static_cast<float>(numberFrom(
                           "--scene-scale", text, 0.5, 1.0, "auto or a share of the pixels"));
                   }
               })
        .flag("--stats", "window: print frame figures as JSON on stderr when the window closes",
              [&o] { o.stats = true; })
        .flag("--reduce-motion", "window: less motion: no camera shake, a short confetti",
              [&o] { o.reducedMotion = true; })
        .note("Keys, in the window and in the terminal:\n" + host::keysHelp(true) +
              "In the window the mouse or a finger drags to swipe and taps the buttons: Undo, "
              "Hint and Retry while a level plays, Daily board on the start view, Share on the win "
              "view, "
              "and the shown view's own. Share copies the board's link in the window and shows "
              "it in the terminal; links lead to $SKYSTACK_LINK_BASE (default " +
              std::string(share::kDefaultLinkBase) + ").");
    return parser;
}

}  // namespace

int runPlayCommand(const std::vector<std::string>& arguments, const char* argv0, std::ostream& out,
                   std::ostream& err) {
    desktop::WindowPlayOptions options;
    const OptionParser parser = optionsOf(options);
    // A status here ends the command without playing; without one the options are filled in and
    // play goes on.
    if (const auto status = parseCommandLine(parser, arguments, out, err)) return *status;
    const HostChoice choice = choosePlayHost(arguments, environmentHasDisplay());
    if (!choice.error.empty()) {
        err << "skystack play: " << choice.error << '\n';
        return 2;
    }
    if (choice.host == PlayHost::Window) {
        try {
            // Only WindowUnavailable leads further down. A window that ran returns its own status
            // at once, and other exceptions pass on to the caller.
            return desktop::runWindowPlay(options, argv0, out, err);
        } catch (const desktop::WindowUnavailable& e) {
            err << "skystack play: " << e.what() << '\n';
            // A forced choice makes the failure final, with status 2. Otherwise control leaves the
            // handler and goes on below, just as if the terminal had been chosen.
            if (choice.forced) return 2;
            err << "skystack play: playing in the terminal instead\n";
        }
    }
    host::SessionOptions session;
    // A new seed for each terminal session, so that two runs do not repeat the same random
    // choices.
    session.seed = std::random_device{}();
    const host::PlayerFiles files = host::playerFiles(options.store);
    // Looked at before the paths are used and before the terminal host starts, so the message is
    // printed while the screen is still the user's own.
    if (files.problem) {
        err << "skystack play: " << *files.problem << '\n';
        return 2;
    }
    session.store = files.store;
    session.analyticsFile = files.analytics;
    session.content = findContentFolder(options.content, argv0);

    return runTerminalPlay(session, out, err, options.board);
}
