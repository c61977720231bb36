#include "app/PlayCommand.h"

#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <thread>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/RawTerminal.h"
#include "app/TerminalBoardView.h"
#include "app/TerminalHint.h"
#include "board/LevelFile.h"
#include "desktop/HostChoice.h"
#include "desktop/WindowPlay.h"
#include "host/ContentFolder.h"
#include "host/GameSession.h"
#include "host/Input.h"
#include "host/LevelFiles.h"
#include "host/UserDataFolder.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevel.h"
#include "model/LiveHint.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"

namespace {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelManager;
using Key = RawTerminal::Key;

constexpr auto kFrameTime = std::chrono::milliseconds(16);
constexpr double kNoticeSeconds = 1.5;
constexpr double kHintSeconds = 2.5;
constexpr const char* kIndent = "   ";

// Notices as they rise, and the log's warnings, for the status lines.
class Messages : public platform::Trackable {
public:
    explicit Messages(platform::World& world) : world_(&world) {
        Notifier::Notified.add(this, &Messages::onNotice);
    }
    void onNotice(platform::Vec3, const std::string& message) {
        notices.push_back({message, world_->time().unscaledTime + kNoticeSeconds});
    }
    std::string current() {
        while (!notices.empty() && notices.front().second < world_->time().unscaledTime)
            notices.pop_front();
        std::string text;
        for (const auto& [message, until] : notices)
            text += "\x1b[1;33m" + message + "\x1b[0m  ";
        return text;
    }

    std::deque<std::pair<std::string, double>> notices;
    std::deque<std::string> problems;

private:
    platform::World* world_;
};

std::string viewMessage(const platform::World& world) {
    static const std::map<std::string, std::string> kMessages = {
        {"TapToStartView", "Press Enter to start"},
        {"WinView", "\x1b[1;32mLevel complete!\x1b[0m  Press Enter for the next level"},
        {"LoseView", "Try again: press Enter"},
    };
    for (const platform::UiView* view : world.ui().views()) {
        if (!view->isShown()) continue;
        if (const auto found = kMessages.find(view->object().name()); found != kMessages.end()) {
            return found->second;
        }
    }
    return "";
}

class LevelNames {
public:
    explicit LevelNames(const platform::ContentLibrary& library) : library_(&library) {}
    std::string current() {
        const std::optional<std::filesystem::path> file = host::currentLevelFile(*library_);
        if (!file) return "";
        if (auto found = names_.find(*file); found != names_.end()) return found->second;
        std::string shown;
        try {
            shown = readLevelFile(*file).name;
        } catch (const LevelFileError&) {
            // The board template's name: "levels/<name>".
            shown = file->lexically_relative(library_->root()).replace_extension().generic_string();
        }
        return names_[*file] = shown;
    }

private:
    const platform::ContentLibrary* library_;
    std::map<std::filesystem::path, std::string> names_;
};

// The hint of the H key, while it shows.
struct ShownHint {
    std::string line;
    double until = 0.0;
};

void showHint(const platform::World& world, ShownHint& shown) {
    const LevelManager* manager = LevelManager::Instance();
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    const Grid* grid = level ? level->board() : nullptr;
    if (!grid || !manager || !manager->LevelStarted()) return;
    shown = {hintLine(model::hintForLiveBoard(*grid)), world.time().unscaledTime + kHintSeconds};
}

std::string frame(platform::World& world, LevelNames& names, Messages& messages,
                  const ShownHint& hint) {
    std::string out = "\n" + std::string(kIndent) + "\x1b[1mSKYSTACK\x1b[0m";
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    if (level) {
        // Shown from 1; the widening keeps the largest stored number from overflowing.
        const std::int64_t shown = std::int64_t{level->LevelNumber()} + 1;
        out += "   Level " + std::to_string(shown) + " \u00b7 " + names.current();
    }
    if (const Score* score = world.findFirst<Score>()) {
        const auto* label = score->getComponent<platform::TextLabel>();
        out += "      Score " + (label ? label->text : std::to_string(score->scoreValue));
    }
    out += "\n\n";
    if (const Grid* grid = level ? level->board() : nullptr) {
        out += renderBoardForTerminal(*grid, kIndent);
    } else {
        out += std::string(kIndent) + "Loading...\n\n";
    }
    out += std::string(kIndent) +
           (hint.until > world.time().unscaledTime ? hint.line : messages.current()) + "\n";
    out += std::string(kIndent) + viewMessage(world) + "\n\n";
    for (const auto& problem : messages.problems)
        out += std::string(kIndent) + "\x1b[31m" + problem + "\x1b[0m\n";
    out += std::string(kIndent) +
           "\x1b[2marrows or WASD: swipe   Enter: tap   h: hint   r: retry   n: skip   q: quit"
           "\x1b[0m\n";
    return out;
}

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

    std::deque<std::string> problems;
    const platform::Log::Sink previous =
        platform::Log::setSink([&problems](platform::LogLevel level, std::string_view message) {
            if (level == platform::LogLevel::Info) return;
            problems.emplace_back(message);
            if (problems.size() > 3) problems.pop_front();
        });
    int status = 0;
    std::optional<std::string> notSaved;
    try {
        host::GameSession session(options);
        // The store says why it cannot save as it opens; the exit line says it again.
        const auto rememberWhetherSaved = [&notSaved, &session] {
            const platform::FileStore* store = session.fileStore();
            if (store && !store->saving()) notSaved = store->notSavingReason();
        };
        platform::World& world = session.world();
        RawTerminal terminal;
        Messages messages(world);
        LevelNames names(session.library());
        ShownHint hint;
        session.boot();
        platform::RealClock clock;
        auto nextDraw = std::chrono::steady_clock::now();
        for (bool playing = true; playing && !terminal.interrupted();) {
            const auto frameStart = std::chrono::steady_clock::now();
            for (Key key = terminal.poll(); key != Key::None; key = terminal.poll()) {
                switch (key) {
                    case Key::Up:
                        host::queueSwipe(world, host::Direction::UP);
                        break;
                    case Key::Down:
                        host::queueSwipe(world, host::Direction::DOWN);
                        break;
                    case Key::Left:
                        host::queueSwipe(world, host::Direction::LEFT);
                        break;
                    case Key::Right:
                        host::queueSwipe(world, host::Direction::RIGHT);
                        break;
                    case Key::Enter:
                        host::tapShownButton(world);
                        break;
                    case Key::Retry:
                        GameManager::Retry();
                        break;
                    case Key::Skip:
                        GameManager::Skip();
                        break;
                    case Key::Hint:
                        showHint(world, hint);
                        break;
                    case Key::Quit:
                        playing = false;
                        break;
                    case Key::None:
                        break;
                }
            }
            world.runFrame(clock.nextFrame());
            if (frameStart >= nextDraw) {
                messages.problems = problems;
                terminal.draw(frame(world, names, messages, hint));
                nextDraw = frameStart + 2 * kFrameTime;
            }
            std::this_thread::sleep_until(frameStart + kFrameTime);
        }
        rememberWhetherSaved();
    } catch (const std::exception& e) {
        err << "skystack play: " << e.what() << '\n';
        status = 2;
    }
    platform::Log::setSink(previous);
    if (notSaved) {
        out << "Thanks for playing. Nothing was saved: " << *notSaved << '\n';
    } else if (status == 0) {
        out << "Thanks for playing. Your level is kept in " << options.store->string() << '\n';
    }
    return status;
}
