#pragma once

// The real game played step by step on the virtual clock, as `skystack sim` plays it and
// as other hosts and tools reuse it. The steps:
//
//   host::GameSession session(options);
//   host::GameDriver game(session);
//   game.bootToFirstLevel(onlyLevel);  // the boot scene, the first level built and ready
//   game.tapStart();                   // the start view's button; the level starts
//   for (Direction d : swipes)
//       game.playSwipe(d);             // waits until the board takes a swipe, strokes it
//   game.runToRest();                  // until nothing moves
//
// Every frame a step runs goes through runFrame(), which raises OnFrame after it: a
// renderer follows the camera there. Steps run frames of kFrameSeconds; a step that waits
// gives up after kMaxWaitFrames frames with a StepFailure that names what it waited for
// ("timed out waiting for the level to start"), so a game that hangs ends a tool with a
// message instead of hanging it.
//
// A headless picture of a moment: the steps up to the last swipe, then
// runUntilTime(lastInputTime() + seconds). A host that shows the game to a person boots
// with boot() and then runs its own frames on a real clock, feeding input through
// host/Input.h; the driver still counts the level flow's announcements.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/Direction.h"
#include "host/GameSession.h"
#include "host/PlaySteps.h"
#include "level/BaseLevelConfig.h"
#include "platform/Event.h"
#include "platform/Handle.h"

class Grid;

namespace Brevant::GameManager::Level {
class LevelData;
}

namespace platform {
class UiButton;
}

namespace host {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr int kMaxWaitFrames = 60 * 60 * 10;  // ten minutes of game time

// A step that could not be taken, or whose wait ran out.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameDriver : public platform::Trackable {
public:
    // Follows the level manager's announcements from now on. The session outlives the driver.
    explicit GameDriver(GameSession& session);

    // Loads the boot scene; runs no frame. With `onlyLevel`, that configuration becomes the
    // level manager's whole list before the first frame (host/LevelFiles.h makes one from a
    // level file). Throws StepFailure when the boot scene has no level manager.
    void boot(
        std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> onlyLevel = nullptr);
    // boot(), then frames until the first level is built and announced ready. A fault in the
    // content that the level's scene loads ends the step as that fault (ContentError with
    // its file and place), instead of a time-out.
    void bootToFirstLevel(
        std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> onlyLevel = nullptr);

    // Taps the shown view's button where a finger would and runs the frame that delivers
    // the tap. Throws StepFailure when no button can be tapped.
    void tapShownButton();
    // tapShownButton(), then frames until a level starts.
    void tapStart();
    // Frames until the board takes a swipe (host::readyForSwipe), then the stroke: the
    // finger goes down on one frame and comes up on the next, kStrokePixels away.
    void playSwipe(Direction direction);
    // Frames until the board takes a swipe, then the undo of the last one, as a player's
    // undo asks for it (host/GameActions.h), and the frame that runs it. Answers false, and
    // runs no frame, when the game refuses it (no swipe to undo, the ending has begun).
    bool playUndo();
    // Each step in turn: playSwipe() or playUndo().
    void play(const std::vector<PlayStep>& steps);
    // Frames until nothing moves (host::atRest).
    void runToRest();
    // Frames until the game clock (scaled time since the session began) reads `seconds`,
    // the last one shortened to land on it; nothing when it reads that already. A clock
    // that stands still times out like any other wait.
    void runUntilTime(double seconds);
    // Frames until `done()` answers true (checked before each), at most `maxFrames`; throws
    // StepFailure("timed out waiting for " + what).
    void runUntil(const std::function<bool()>& done, const std::string& what,
                  int maxFrames = kMaxWaitFrames);
    // One frame of `seconds` (of unscaled time), then OnFrame.
    void runFrame(float seconds = kFrameSeconds);

    // The board of the level now built, or null (no level yet, or no stacking level).
    Grid* board() const;
    // How many levels the level manager has announced ready, started and finished.
    int levelsReady() const { return readies_; }
    int levelsStarted() const { return starts_; }
    int levelsFinished() const { return finishes_; }
    // The game time of the frame that delivered the driver's last tap, or the finger down of
    // its last swipe: the moment the input began. 0 before any.
    double lastInputTime() const { return lastInputTime_; }

    // Raised as the driver taps a button, before the frame that delivers the tap.
    platform::Event<const platform::UiButton&> OnTap;
    // Raised as the driver begins a stroke, before the finger goes down.
    platform::Event<Direction> OnSwipe;
    // Raised as the driver asks for an undo, with whether the game took it.
    platform::Event<bool> OnUndo;
    // Raised after every frame the driver runs.
    platform::Event<> OnFrame;

private:
    void onLevelReady() { ++readies_; }
    void onLevelStart() { ++starts_; }
    void onLevelFinish(const Brevant::GameManager::Level::LevelData&) { ++finishes_; }

    GameSession* session_;
    int readies_ = 0;
    int starts_ = 0;
    int finishes_ = 0;
    double lastInputTime_ = 0.0;
};

}  // namespace host
