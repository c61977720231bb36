#pragma once

// The game as every host shows it to a player: the window, the page and the terminal each
// turn their own events into the calls below and draw when the shell says so; everything
// else is here, once.
//
//   host::GameShell shell(options);                    // the session, not booted yet
//   shell.boot();
//   while (running) {
//       ...the host's events: shell.key({"ArrowUp"}), shell.fingerDown(id, at), ...
//       if (!shell.frame(now, drawing).ran) sleepUntilInput();
//   }
//
// - Actions: perform() is the one way to do anything a player can do (PlayerAction.h); keys
//   come down to actions through the one key map (KeyMap.h), buttons through the action
//   their `action` field names, and a swipe's stroke reaches the game as fingers do.
// - The frame loop's shape: a frame runs only while something would change (the world
//   moves, a search of the board runs, a hint waits for one, a daily board is being made, a
//   redraw was asked for, or the host's drawing says a picture would differ); its step comes
//   from FramePacer; after the world's frame the board's search takes its slice, then the
//   hint and the dead-end watch follow (on the first level, until the first swipe, the
//   guide's arrow shows the way: FirstSwipeGuide.h), then the boards that travel
//   (SharedBoards.h: the daily board's making, the win view's labels), then the picture is
//   drawn or only followed.
// - The board's search (BoardSearch.h) runs off the frame, a slice per frame; the hint and
//   the dead-end watch (DeadEndWatch.h) read its verdict.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "audio/SoundEffect.h"
#include "host/BoardWatch.h"
#include "host/FingerSlots.h"
#include "host/FirstSwipeGuide.h"
#include "host/FramePacer.h"
#include "host/GameSession.h"
#include "host/KeyMap.h"
#include "host/MuteSetting.h"
#include "host/NoticeBoard.h"
#include "host/PlayerAction.h"
#include "host/SharedBoards.h"
#include "host/SoundCues.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "share/BoardCode.h"

namespace platform {
class UiButton;
}

namespace host {

// How a host draws: the renderer behind a window or a canvas, or the terminal's screen.
class Drawing {
public:
    virtual ~Drawing() = default;
    // Whether a picture drawn now would differ from the one shown (asked between frames).
    virtual bool needsFrame(platform::World& world) = 0;
    // The frame's picture: drawn when it would differ from the one shown, or always with
    // `force`, reading the scene once for both; answers whether it was drawn. A frame not
    // drawn still moves on what the picture depends on over time (camera blends, trails).
    virtual bool drawIfChanged(platform::World& world, bool force) = 0;
};

struct ShellOptions {
    SessionOptions session;
    // Where the mute setting is kept.
    std::unique_ptr<MuteSetting> mute;
    // Plays an effect; called only while the sound is on.
    std::function<void(audio::SoundEffect)> playSound;
    // Told whenever the mute setting changes, and once at boot.
    std::function<void(bool muted)> onMuteChanged;
    SearchPace search = kFramePace;
    // Whether Quit does anything: a page cannot close itself.
    bool canQuit = true;
    // Less motion: no camera shake, a short confetti (platform::World::reducedMotion).
    bool reducedMotion = false;
    // Whether the canvas's own sound button shows (a page with a sound button of its own
    // hides it); it says whether the sound is on, and a tap on it mutes or unmutes.
    bool soundButton = true;
    // Whether the first level's guide shows the first swipe (FirstSwipeGuide.h); tests that
    // wait for the game to come to rest turn it off.
    bool firstSwipeGuide = true;
    // The warnings to show in the canvas's notice (made by the host before anything that may
    // warn); none: the host shows them its own way.
    std::unique_ptr<NoticeBoard> notices;
    // A board to play first, outside the level list: a board's code or a link that carries
    // one (`skystack play --board`, the page's "#b="). One that is no board's is a warning,
    // and the game starts as usual.
    std::optional<std::string> board;
    // Share and the daily board (SharedBoards.h): where links lead, where a shared link goes
    // (the host calls GameShell::shared() once it has gone), today's date.
    SharingOptions sharing{std::string(share::kDefaultLinkBase), {}, {}, {}};
};

// What a frame did, for the host's figures.
struct FrameReport {
    bool ran = false;       // false: nothing would change, the host may sleep
    bool drawn = false;     // a picture was drawn
    float step = 0.0f;      // the game time it ran
    bool moving = false;    // a tween played as it began
    bool searched = false;  // the board's search took a slice in it
};

class GameShell : public platform::Trackable {
public:
    // Touch identifiers are the device's; the mouse is this one.
    static constexpr std::int64_t kMouse = -1;

    explicit GameShell(ShellOptions options);
    ~GameShell() override;
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // Loads the boot scene; the level flow starts on the first frame.
    void boot();

    void perform(PlayerAction action);
    // False when the key means nothing here (the host may leave it to others).
    bool key(const KeyPress& press);
    // A finger (or the mouse, kMouse) going down or up at a screen position (pixels, origin
    // at the lower left). A touch the device takes back is cancelled: no up reaches the game.
    void fingerDown(std::int64_t id, platform::Vec2 screen);
    void fingerUp(std::int64_t id, platform::Vec2 screen);
    void cancelFinger(std::int64_t id);

    // Whether a frame would change anything now.
    bool wantsFrame(Drawing& drawing);
    // Runs one frame at `nowSeconds` (a steady clock) if one is wanted; otherwise marks a
    // pause, so that the next frame gets one typical frame of time.
    FrameReport frame(double nowSeconds, Drawing& drawing);
    // The next frame follows a pause (a hidden page).
    void pause() { pacer_.pause(); }
    // The picture is needed again (the window was exposed or resized).
    void redraw() { redraw_ = true; }

    // A board from a code or a link, outside the level list; false after a warning when the
    // text carries no board.
    bool openBoard(std::string_view codeOrLink) { return boards_.open(codeOrLink); }
    // The host's Share has sent the link on: the Share button says `note` for a moment.
    void shared(const std::string& note) {
        boards_.shared(note);
        redraw_ = true;
    }
    SharedBoards& boards() { return boards_; }

    bool quitRequested() const { return quit_; }
    bool muted() const { return mute_->muted(); }

    GameSession& session() { return session_; }
    platform::World& world() { return session_.world(); }
    const BoardSearch& search() const { return watch_.search(); }
    const BoardHint& hint() const { return watch_.hint(); }
    const DeadEndWatch& deadEnd() const { return watch_.deadEnd(); }
    const FirstSwipeGuide& guide() const { return guide_; }
    // The shell's own members of the automation state: "muted", "hint" (what
    // BoardHint::shown() says, or null), and "board" ("list", "link" or "daily").
    nlohmann::ordered_json automationExtra() const;

private:
    void onButtonClicked(platform::UiButton& button);
    // Tells the host and the canvas's sound button what the mute setting is now.
    void muteChanged();
    void labelSoundButton();
    // Shows the current notice, or hides the notice when there is none.
    void showNotice();

    ShellOptions options_;
    GameSession session_;
    std::unique_ptr<MuteSetting> mute_;
    SoundCues cues_;
    BoardWatch watch_;
    FirstSwipeGuide guide_;
    SharedBoards boards_;
    FingerSlots fingers_;
    FramePacer pacer_;
    platform::Handle<platform::SceneObject> soundButton_;
    platform::Handle<platform::SceneObject> notice_;
    std::uint64_t noticeChanges_ = 0;  // of the notice board, when the notice was last set
    bool noticeShown_ = false;
    bool redraw_ = true;
    bool quit_ = false;
};

}  // namespace host
