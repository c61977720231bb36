/*
 * Runs the game in a terminal: key presses become swipes, button taps and level commands, the
 * world advances by real time, and its state is laid out as text and drawn. Each pass of the loop
 * handles the waiting keys, runs one frame and then perhaps draws, so a drawing shows the effect
 * of the keys just pressed. What outlasts a single frame, such as rising notices, the current hint
 * and recent log problems, is held here and gathered into a ScreenContent for every drawing.
 */
#include "app/TerminalPlay.h"

#include <chrono>
#include <deque>
#include <map>
#include <thread>

#include "app/RawTerminal.h"
#include "app/TerminalHint.h"
#include "app/TerminalScreen.h"
#include "board/LevelFile.h"
#include "host/Input.h"
#include "host/LevelFiles.h"
#include "host/LevelListEnd.h"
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

// The shortest time from one frame's start to the next, giving about 60 frames a second at most.
constexpr auto kFrameTime = std::chrono::milliseconds(16);
constexpr double kHintSeconds = 2.5;
// When a further problem is logged, the oldest one is dropped.
constexpr std::size_t kProblemsShown = 3;

const CellStyle kNoticeWords{platform::Color{1.0f, 0.85f, 0.2f, 1}, std::nullopt, true};
const CellStyle kWon{platform::Color{0.3f, 0.85f, 0.35f, 1}, std::nullopt, true};
const CellStyle kListEnd{platform::Color{0.45f, 0.75f, 1.0f, 1}, std::nullopt, true};

// The notices of the landings, from the moment each appears until it has risen.
class Notices : public platform::Trackable {
public:
    // Keeps a plain pointer to the world, so the world must outlive this object.
    explicit Notices(platform::World& world) : world_(&world) {
        Notifier::Notified.add(this, &Notices::onNotice);
    }
    void onNotice(platform::Vec3 position, const std::string& message) {
        // Unscaled time is used here and in current(), so a notice keeps rising at the same speed
        // if the game's time scale changes.
        shown_.push_back({position, message, world_->time().unscaledTime});
    }
    std::vector<RisingNotice> current() {
        const double now = world_->time().unscaledTime;
        // Notices are appended in order of time, so the expired ones are all at the front and the
        // loop can stop at the first that is still rising.
        while (!shown_.empty() && now - shown_.front().since >= kNoticeRows * kNoticeRowSeconds)
            shown_.pop_front();
        std::vector<RisingNotice> rising;
        for (const Shown& s : shown_)
            rising.push_back({s.position, s.message, now - s.since});
        return rising;
    }

private:
    struct Shown {
        platform::Vec3 position;
        std::string message;
        double since;
    };
    platform::World* world_;
    std::deque<Shown> shown_;
};

// Picks the prompt for the first shown view whose object name is known here. Other shown views are
// passed over, and with no match the line is empty.
StyledLine viewLine(const platform::World& world) {
    for (const platform::UiView* view : world.ui().views()) {
        if (!view->isShown()) continue;
        const std::string& name = view->object().name();
        if (name == "TapToStartView") return {{"Press Enter to start", {}}};
        if (name == "LoseView") return {{"Try again: press Enter", {}}};
        if (name == "WinView") {
            StyledLine line{{"Level complete!", kWon}, {"  Press Enter for the next level", {}}};
            // After the last level of the list, the closing text follows the usual prompt on the
            // same line.
            if (host::levelListFinished())
                line.push_back({"  " + std::string(host::kLevelListEndText), kListEnd});
            return line;
        }
    }
    return {};
}

// Looks up the display name of the current level and remembers it by file path, since the name is
// wanted at every drawing and reading it means parsing the file.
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
        // The fallback name is remembered too, so a file that failed to parse is not tried again
        // at each drawing. A name changed on disk during play is not noticed.
        return names_[*file] = shown;
    }

private:
    const platform::ContentLibrary* library_;
    std::map<std::filesystem::path, std::string> names_;
};

// The hint of the H key, while it shows.
struct ShownHint {
    StyledLine line;
    // In unscaled seconds. The initial zero counts as already expired, so nothing shows before the
    // first hint.
    double until = 0.0;
};

// Gives null when there is no current level or it is not a tower stacking level, so callers must
// check.
const Grid* currentBoard() {
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    return level ? level->board() : nullptr;
}

void showHint(const platform::World& world, ShownHint& shown) {
    const LevelManager* manager = LevelManager::Instance();
    const Grid* grid = currentBoard();
    // Without a board or before the level has started, the key does nothing and a hint already
    // showing is left alone.
    if (!grid || !manager || !manager->LevelStarted()) return;
    // The hint is computed once, at the key press, and is not updated by later swipes. Pressed at
    // second 10.0 it shows until 12.5, and pressing again starts a new 2.5 seconds.
    shown = {hintLine(model::hintForLiveBoard(*grid)), world.time().unscaledTime + kHintSeconds};
}

ScreenContent contentOf(platform::World& world, LevelNames& names, Notices& notices,
                        const ShownHint& hint, const std::deque<std::string>& problems) {
    ScreenContent content;
    if (const auto* level = LevelManager::CurrentLevel()) {
        // Shown from 1; the widening keeps the largest stored number from overflowing.
        const std::int64_t shown = std::int64_t{level->LevelNumber()} + 1;
        content.title = "Level " + std::to_string(shown) + " \u00b7 " + names.current();
    }
    if (const Score* score = world.findFirst<Score>()) {
        const auto* label = score->getComponent<platform::TextLabel>();
        // The label's text is preferred, so the terminal shows the score as the game displays it;
        // the raw value serves only when there is no label.
        content.score = "Score " + (label ? label->text : std::to_string(score->scoreValue));
    }
    content.board = currentBoard();
    content.notices = notices.current();
    // A live hint takes the status line from the notices. They are still passed on in
    // content.notices and return to the line once the hint expires.
    if (hint.until > world.time().unscaledTime) {
        content.status = hint.line;
    } else {
        for (const RisingNotice& notice : content.notices)
            content.status.push_back({notice.message + "  ", kNoticeWords});
    }
    content.view = viewLine(world);
    content.problems.assign(problems.begin(), problems.end());
    return content;
}

// Swipes are queued in the world, whereas Retry and Skip call the game manager at once. Quit only
// clears the flag, so the current pass of the loop still finishes.
void act(Key key, platform::World& world, ShownHint& hint, bool& playing) {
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

}  // namespace

int runTerminalPlay(const host::SessionOptions& options, std::ostream& out, std::ostream& err) {
    // Declared outside the try block because the log sink refers to it, and the sink stays
    // installed while the session is being destroyed.
    std::deque<std::string> problems;
    const platform::Log::Sink previous =
        platform::Log::setSink([&problems](platform::LogLevel level, std::string_view message) {
            // Plain information is dropped; everything else is kept for the screen, where a direct
            // print would break the drawing.
            if (level == platform::LogLevel::Info) return;
            problems.emplace_back(message);
            if (problems.size() > kProblemsShown) problems.pop_front();
        });
    int status = 0;
    std::optional<std::string> notSaved;
    try {
        host::GameSession session(options);
        platform::World& world = session.world();
        // Created after the session and so destroyed before it. When an exception leaves the
        // block, the terminal object is gone before the handler writes its message. Notices is
        // also destroyed ahead of the world it points to.
        RawTerminal terminal;
        Notices notices(world);
        LevelNames names(session.library());
        ShownHint hint;
        session.boot();
        platform::RealClock clock;
        auto nextDraw = std::chrono::steady_clock::now();
        for (bool playing = true; playing && !terminal.interrupted();) {
            const auto frameStart = std::chrono::steady_clock::now();
            // All waiting keys are handled before the frame, so several presses within 16 ms all
            // count and none lags a frame behind.
            for (Key key = terminal.poll(); key != Key::None; key = terminal.poll())
                act(key, world, hint, playing);
            world.runFrame(clock.nextFrame());
            // Drawing happens on every second frame at most: after a drawing at 0 ms the next is
            // due at 32 ms, while frames start at about 16 ms and 32 ms. A resized terminal is
            // redrawn without waiting.
            if (frameStart >= nextDraw || terminal.resized()) {
                const RawTerminal::Size size = terminal.size();
                const TerminalCanvas screen = layOutScreen(
                    contentOf(world, names, notices, hint, problems), {size.columns, size.rows});
                terminal.draw(screen.ansi());
                nextDraw = frameStart + 2 * kFrameTime;
            }
            // A frame that took longer than 16 ms is followed at once by the next, and the lost
            // time is not made up with extra frames.
            std::this_thread::sleep_until(frameStart + kFrameTime);
        }
        // The store said why it cannot save as it opened; the exit line says it again.
        const platform::FileStore* store = session.fileStore();
        // The reason is copied out because the store is reached through the session, which ends
        // with this block.
        if (store && !store->saving()) notSaved = store->notSavingReason();
    } catch (const std::exception& e) {
        err << "skystack play: " << e.what() << '\n';
        status = 2;
    }
    // The sink must be replaced before returning, since it refers to a local variable of this
    // function.
    platform::Log::setSink(previous);
    // The reason for not saving goes before the usual farewell, which would otherwise claim that
    // the level was kept. With no store configured, neither line is printed.
    if (notSaved) {
        out << "Thanks for playing. Nothing was saved: " << *notSaved << '\n';
    } else if (status == 0 && options.store) {
        out << "Thanks for playing. Your level is kept in " << options.store->string() << '\n';
    }
    return status;
}
