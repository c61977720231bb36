/*
 * Runs the game loop in a terminal: keys go to the shell, the shell runs a frame, and the drawing
 * decides whether anything has to be written. For each layout contentOf gathers the game's state
 * into a ScreenContent, which becomes one string that TerminalDrawing compares with the last one
 * written. The list of problems is shared by the log sink, the share callback and the drawing, so
 * it is declared before them and outlives them.
 */
#include "terminal/TerminalPlay.h"

#include <chrono>
#include <deque>
#include <map>
#include <thread>

#include "board/LevelInfo.h"
#include "format/LevelFile.h"
#include "host/DailySource.h"
#include "host/GameShell.h"
#include "host/LevelFiles.h"
#include "host/LevelListEnd.h"
#include "host/LevelStanding.h"
#include "host/StoreExitLine.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "stacking/TowerStackingLevel.h"
#include "terminal/RawTerminal.h"
#include "terminal/TerminalHint.h"
#include "terminal/TerminalScreen.h"

namespace {

using Brevant::GameManager::Level::LevelManager;
using SteadyClock = std::chrono::steady_clock;

// The pace while frames run, about 60 a second. With the draw interval of 32 ms below, roughly
// every second frame can write to the terminal.
constexpr auto kFrameTime = std::chrono::milliseconds(16);
// The terminal is drawn at most this often; a frame in between that changed the picture is
// drawn by a later one.
constexpr auto kDrawInterval = std::chrono::milliseconds(32);
constexpr int kIdleWaitMilliseconds = 500;
// Holds for log messages and shared links together; the oldest entry gives way to a new one.
constexpr std::size_t kProblemsShown = 3;

const CellStyle kNoticeWords{platform::Color{1.0f, 0.85f, 0.2f, 1}, std::nullopt, true};
const CellStyle kWon{platform::Color{0.3f, 0.85f, 0.35f, 1}, std::nullopt, true};
const CellStyle kListEnd{platform::Color{0.45f, 0.75f, 1.0f, 1}, std::nullopt, true};
const CellStyle kStars{platform::Color{1.0f, 0.7f, 0.0f, 1}, std::nullopt, true};

// The notices of the landings, from the moment each appears until it has risen.
class Notices : public platform::Trackable {
public:
    // The handler is registered with this object's own address, so the object has to stay where it
    // was built.
    explicit Notices(platform::World& world) : world_(&world) {
        Notifier::Notified.add(this, &Notices::onNotice);
    }
    // Stamped with the same unscaled clock that current() reads, so the difference is the notice's
    // age.
    void onNotice(platform::Vec3 position, const std::string& message) {
        shown_.push_back({position, message, world_->time().unscaledTime});
    }
    std::vector<RisingNotice> current() {
        const double now = world_->time().unscaledTime;
        // Notices are appended in order of time, so the oldest is in front and checking the front
        // is enough.
        while (!shown_.empty() && now - shown_.front().since >= kNoticeRows * kNoticeRowSeconds)
            shown_.pop_front();
        std::vector<RisingNotice> rising;
        for (const Shown& s : shown_)
            rising.push_back({s.position, s.message, now - s.since});
        return rising;
    }

private:
    // Keeps the moment of appearing; the age that the screen needs is worked out anew at each call
    // of current().
    struct Shown {
        platform::Vec3 position;
        std::string message;
        double since;
    };
    platform::World* world_;
    std::deque<Shown> shown_;
};

// The first shown view with a name known here decides the line. Shown views with other names are
// passed over, and if none matches the line is empty.
StyledLine viewLine(const platform::World& world, bool deadEnd, bool outsideList) {
    for (const platform::UiView* view : world.ui().views()) {
        if (!view->isShown()) continue;
        const std::string& name = view->object().name();
        if (name == "TapToStartView") return {{"Press Enter to start, T for the daily board", {}}};
        // Has to come before the plain LoseView case below, which would otherwise answer for dead
        // ends too.
        if (name == "LoseView" && deadEnd)
            return {{"Dead end: no way to finish from here.",
                     {platform::Color{0.9f, 0.2f, 0.2f, 1}, std::nullopt, true}},
                    {"  u: undo  Enter or r: try again", {}}};
        if (name == "LoseView") return {{"Try again: press Enter", {}}};
        if (name == "WinView") {
            StyledLine line{{outsideList ? "Board complete!" : "Level complete!", kWon}};
            const TowerStackingLevel* level = host::currentStackingLevel();
            // Without a stacking level or a result, the line goes straight from the headline to
            // the keys.
            if (const auto& result = level ? level->Result() : std::nullopt; result) {
                if (result->stars) line.push_back({"  " + host::starsText(*result->stars), kStars});
                line.push_back({"  " + host::swipesText(result->swipes, result->par), {}});
                if (result->newBest) line.push_back({"  New best!", kWon});
            }
            line.push_back({outsideList ? "  Press Enter for your levels, L for its link"
                                        : "  Press Enter for the next level, L for its link",
                            {}});
            if (host::levelListFinished())
                line.push_back({"  " + std::string(host::kLevelListEndText), kListEnd});
            return line;
        }
    }
    return {};
}

// Remembers the name for each level file, because the current name is asked for at every layout
// and reading the file each time would put disk access into the frame loop.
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
        // The fallback name is stored as well, so a file that cannot be read is not tried again at
        // each layout. A name changed on disk during play does not show until the next run.
        return names_[*file] = shown;
    }

private:
    const platform::ContentLibrary* library_;
    std::map<std::filesystem::path, std::string> names_;
};

// Null both when there is no current level and when it is of another type, since dynamic_cast
// passes null through. The screen then shows its loading text.
const Grid* currentBoard() {
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    return level ? level->board() : nullptr;
}

// Takes a picture of the game for one layout. The status line has an order of precedence: a hint,
// else the messages of the current notices, else the level's tip. The board is passed on as a
// pointer into the level, so the result is meant to be laid out at once and not kept.
ScreenContent contentOf(host::GameShell& shell, LevelNames& names, Notices& notices,
                        const std::deque<std::string>& problems) {
    platform::World& world = shell.world();
    ScreenContent content;
    if (const auto* level = LevelManager::CurrentLevel()) {
        // Shown from 1; the widening keeps the largest stored number from overflowing.
        const std::int64_t shown = std::int64_t{level->LevelNumber()} + 1;
        content.title = host::levelTitle(shown, names.current());
        if (const auto* stacking = dynamic_cast<const TowerStackingLevel*>(level)) {
            const LevelInfo* info = stacking->Info();
            // A title of the board's own replaces the numbered one. It is set before the swipes
            // are appended, or they would be lost with the old title.
            if (info && !info->title.empty()) content.title = info->title;
            content.title +=
                "   " + host::swipesText(stacking->Swipes(), info ? info->Par() : std::nullopt);
        }
    }
    if (const Score* score = world.findFirst<Score>()) {
        const auto* label = score->getComponent<platform::TextLabel>();
        content.score = "Score " + (label ? label->text : std::to_string(score->scoreValue));
    }
    content.board = currentBoard();
    content.notices = notices.current();
    if (const std::optional<host::BoardVerdict> hint = shell.hint().shownVerdict()) {
        // The hint takes the notices' place on the status line alone; they still rise over the
        // board from content.notices.
        content.status = hintLine(*hint);
    } else {
        for (const RisingNotice& notice : content.notices)
            content.status.push_back({notice.message + "  ", kNoticeWords});
    }
    // The level's tip, while nothing else has to be said there.
    const auto* stacking = host::currentStackingLevel();
    if (const LevelInfo* info = stacking ? stacking->Info() : nullptr;
        content.status.empty() && info && !info->tip.empty() && stacking->Swipes() == 0)
        content.status = {{"Tip: " + info->tip, {}}};
    content.view =
        viewLine(world, shell.deadEnd().shown(), shell.boards().oneOff().kind().has_value());
    content.problems.assign(problems.begin(), problems.end());
    return content;
}

// The terminal as the shell's picture: the screen laid out anew, and written out when it
// differs from what the terminal shows (at most every kDrawInterval, and at once after a
// resize).
class TerminalDrawing : public host::Drawing {
public:
    // Nothing here is owned: the caller declares all five before the drawing, so they outlive it.
    TerminalDrawing(RawTerminal& terminal, host::GameShell& shell, LevelNames& names,
                    Notices& notices, const std::deque<std::string>& problems)
        : terminal_(&terminal),
          shell_(&shell),
          names_(&names),
          notices_(&notices),
          problems_(&problems) {}

    void resized() { resized_ = true; }

    // Compares with what was last written, not last laid out. A picture held back by the draw
    // interval therefore still differs and keeps asking for a frame until it has been written.
    bool needsFrame(platform::World&) override {
        if (resized_) return true;
        return layOut() != shown_;
    }
    // True means the picture differs or a draw was asked for, even if the writing is put off.
    // After a draw at 0 ms, a change at 16 ms returns true unwritten, and the frame at 32 ms
    // writes it. `force` skips the comparison but not the interval; a resize skips both.
    bool drawIfChanged(platform::World&, bool force) override {
        std::string screen = layOut();
        if (!force && !resized_ && screen == shown_) return false;
        const auto now = SteadyClock::now();
        if (!resized_ && now < nextDraw_) return true;  // shown by a later frame
        resized_ = false;
        shown_ = std::move(screen);
        terminal_->draw(shown_);
        nextDraw_ = now + kDrawInterval;
        return true;
    }

private:
    // Asks for the terminal's size each time, so the layout follows a resize without being told
    // the new size.
    std::string layOut() {
        const RawTerminal::Size size = terminal_->size();
        return layOutScreen(contentOf(*shell_, *names_, *notices_, *problems_),
                            {size.columns, size.rows})
            .ansi();
    }

    RawTerminal* terminal_;
    host::GameShell* shell_;
    LevelNames* names_;
    Notices* notices_;
    const std::deque<std::string>* problems_;
    std::string shown_;
    // Starts true so that the first frame is asked for and written whatever shown_ holds.
    bool resized_ = true;
    SteadyClock::time_point nextDraw_{};
};

// The steady clock counts from an arbitrary moment, so only differences between these values mean
// anything.
double secondsOf(SteadyClock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

// The terminal lives inside the try block, so it is destroyed before anything is written to `out`
// or `err`; text written earlier would land on the game's screen.
int runTerminalPlay(const host::SessionOptions& options, std::ostream& out, std::ostream& err,
                    const std::optional<std::string>& board) {
    std::deque<std::string> problems;
    // The sink refers to `problems` on this function's stack, so the previous sink has to be put
    // back before returning. Info messages are dropped, and the rest are shown below the board.
    const platform::Log::Sink previous =
        platform::Log::setSink([&problems](platform::LogLevel level, std::string_view message) {
            if (level == platform::LogLevel::Info) return;
            problems.emplace_back(message);
            if (problems.size() > kProblemsShown) problems.pop_front();
        });
    int status = 0;
    std::optional<std::string> exitLine;
    try {
        host::ShellOptions shellOptions;
        shellOptions.session = options;
        shellOptions.board = board;
        shellOptions.sharing.linkBase = host::desktopLinkBase();
        shellOptions.sharing.daily = host::localDaily();
        // A terminal has no clipboard to reach: the link shows under the board, to be copied
        // from there.
        host::GameShell* sharing = nullptr;
        // The callback is made before the shell exists, so it captures the pointer by reference
        // and sees the value set once the shell is built. Until then a link is listed without the
        // shell being told.
        shellOptions.sharing.share = [&problems, &sharing](const std::string& link) {
            problems.push_back("Link to this board: " + link);
            if (problems.size() > kProblemsShown) problems.pop_front();
            if (sharing) sharing->shared("Link below");
        };
        if (options.store)
            shellOptions.mute =
                std::make_unique<MuteSetting>(MuteSetting::besideProgress(*options.store));
        host::GameShell shell(std::move(shellOptions));
        sharing = &shell;
        RawTerminal terminal;
        Notices notices(shell.world());
        LevelNames names(shell.session().library());
        TerminalDrawing drawing(terminal, shell, names, notices, problems);
        // The notices are already listening here, so one raised while booting is caught too.
        shell.boot();
        while (!shell.quitRequested() && !terminal.interrupted()) {
            // Taken before the keys are handled, so that their time counts towards the frame's 16
            // ms.
            const auto frameStart = SteadyClock::now();
            // Takes all the waiting keys before the frame, so quick typing does not lag behind by
            // one frame a key.
            while (const std::optional<host::KeyPress> key = terminal.poll())
                shell.key(*key);
            if (terminal.resized()) drawing.resized();
            // A quit among those keys ends the loop without another frame.
            if (shell.quitRequested()) break;
            if (shell.frame(secondsOf(frameStart), drawing).ran) {
                // Sleeps for what is left of the frame: 6 ms after 10 ms of work, nothing after 20
                // ms.
                std::this_thread::sleep_until(frameStart + kFrameTime);
            } else {
                terminal.wait(kIdleWaitMilliseconds);  // nothing moves: until a key or a resize
            }
        }
        // Ended by a signal: the status says which, as a shell's would (128 + its number).
        if (terminal.interrupted()) status = 128 + terminal.stopSignal();
        // Fetched while the shell still exists and printed after the block. If an exception cut
        // the game short, it stays empty and nothing is printed.
        exitLine = host::storeExitLine(shell.session().fileStore());
    } catch (const std::exception& e) {
        err << "skystack play: " << e.what() << '\n';
        status = 2;
    }
    platform::Log::setSink(previous);
    if (exitLine) out << *exitLine << '\n';
    return status;
}
