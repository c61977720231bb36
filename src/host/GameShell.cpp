/*
 * Turns a host's keys, fingers and clock into changes of the game world, and says when a picture
 * is due. Keys and canvas buttons both end in perform(), which either queues finger events for the
 * next frame or changes shell state at once, then sets redraw_. frame() runs the world first, then
 * the notice, the search, the boards and the guide, and draws last so that the picture holds all
 * their changes. The sound button and the notice are looked up late and kept in handles, because
 * their canvas may not exist when boot() returns.
 */
#include "host/GameShell.h"

#include "host/GameActions.h"
#include "host/Input.h"
#include "platform/SceneObject.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"

namespace host {
namespace {

// The canvas and the object of the sound button (content/templates/ui/MasterCanvas.json).
constexpr const char* kCanvas = "MasterCanvas";
constexpr const char* kSoundButton = "SoundButton";
constexpr const char* kNotice = "Notice";
// The notice's lines (Line1 ... Line6) and how many characters fit on one.
constexpr std::size_t kNoticeLines = 6;
constexpr std::size_t kNoticeLineCharacters = 62;

// Puts a memory store behind the setting when the host gives none, so mute_ is never null and
// later calls need no check.
std::unique_ptr<MuteSetting> muteOrDefault(std::unique_ptr<MuteSetting> mute) {
    if (mute) return mute;
    return std::make_unique<MuteSetting>(std::make_unique<platform::MemoryStore>(),
                                         MuteSetting::kKey);
}

}  // namespace

// Members are built in the order the header declares them, and that order matters: options_ feeds
// the rest, session_ owns the world the others refer to, and guide_ reads from watch_. The mute
// setting and the sharing options are moved out of options_ here, so read them through mute_ and
// boards_ afterwards.
GameShell::GameShell(ShellOptions options)
    : options_(std::move(options)),
      session_(options_.session),
      mute_(muteOrDefault(std::move(options_.mute))),
      cues_(session_.world(),
            [this](audio::SoundEffect effect) {
                // The setting is read for each effect, so a toggle counts from the next one
                // without touching cues_.
                if (!mute_->muted() && options_.playSound) options_.playSound(effect);
            }),
      watch_(session_.world(), session_.library(), options_.search,
             [this] { perform(PlayerAction::Retry); }),
      guide_(session_.world(), watch_.search(), watch_.hint().arrowLook()),
      boards_(session_.world(), session_.library(), std::move(options_.sharing)) {
    world().ui().onButtonClicked.add(this, &GameShell::onButtonClicked);
    world().setReducedMotion(options_.reducedMotion);
}

// The body runs before the members are destroyed, so session_'s world still exists when the
// listener is taken off.
GameShell::~GameShell() {
    world().ui().onButtonClicked.remove(this, &GameShell::onButtonClicked);
}

void GameShell::boot() {
    session_.boot();
    if (options_.board) boards_.open(*options_.board);
    // Nothing has been toggled yet; this gives the host its starting value.
    muteChanged();
}

void GameShell::muteChanged() {
    if (options_.onMuteChanged) options_.onMuteChanged(mute_->muted());
    labelSoundButton();
}

// Runs after each mute change, and from frame() until the button is found. A failed lookup changes
// nothing, so the next frame can try again.
void GameShell::labelSoundButton() {
    // The canvas comes with the boot scene, which may load after boot() returns.
    if (!soundButton_) {
        platform::UiCanvas* canvas = world().ui().findCanvas(kCanvas);
        platform::SceneObject* found = canvas ? canvas->object().findInTree(kSoundButton) : nullptr;
        if (!found) return;
        soundButton_ = found;
        // Set once, when the button is found; later calls change the text alone.
        found->setActive(options_.soundButton);
    }
    if (auto* label = soundButton_->getComponentInChildren<platform::TextLabel>())
        label->text = mute_->muted() ? "Sound off" : "Sound on";
}

void GameShell::showNotice() {
    if (!options_.notices) return;
    const std::string* current = options_.notices->current();
    // The count keeps the call in every frame cheap. Testing notice_ as well makes the first
    // successful lookup fill the notice even when both counts are still 0.
    if (notice_ && options_.notices->changes() == noticeChanges_) return;
    if (!notice_) {
        platform::UiCanvas* canvas = world().ui().findCanvas(kCanvas);
        platform::SceneObject* found = canvas ? canvas->object().findInTree(kNotice) : nullptr;
        // noticeChanges_ stays as it was, so a waiting notice keeps wantsFrame() true until the
        // canvas arrives.
        if (!found) return;
        notice_ = found;
    }
    const std::vector<std::string> lines =
        current ? noticeLines(*current, kNoticeLineCharacters, kNoticeLines)
                : std::vector<std::string>{};
    // All six labels are written each time: a two-line notice empties Line3 to Line6, which may
    // hold text from a longer one.
    for (std::size_t i = 0; i < kNoticeLines; ++i) {
        platform::SceneObject* line = notice_->findInTree("Line" + std::to_string(i + 1));
        if (auto* label = line ? line->getComponent<platform::TextLabel>() : nullptr)
            label->text = i < lines.size() ? lines[i] : "";
    }
    notice_->setActive(current != nullptr);
    noticeShown_ = current != nullptr;
    noticeChanges_ = options_.notices->changes();
    // frame() calls this before drawing, so the new text is in that same frame's picture.
    redraw_ = true;
}

void GameShell::perform(PlayerAction action) {
    platform::World& w = world();
    if (const std::optional<Direction> swipe = swipeOf(action)) {
        // The stroke is only queued; the world receives it in its next frame, which the redraw_
        // below makes sure will run.
        queueSwipe(w, *swipe);
    } else {
        switch (action) {
            case PlayerAction::Tap:
                tapShownButton(w);
                break;
            case PlayerAction::Hint:
                watch_.hint().show();
                break;
            case PlayerAction::Undo:
                undoLastSwipe();
                break;
            case PlayerAction::Retry:
                retryLevel();
                break;
            case PlayerAction::Skip:
                skipLevel();
                break;
            case PlayerAction::Mute:
                mute_->toggle();
                muteChanged();
                break;
            case PlayerAction::Quit:
                // Only a flag: the host reads quitRequested() and ends its own loop.
                if (options_.canQuit) quit_ = true;
                break;
            case PlayerAction::Dismiss:
                if (options_.notices) options_.notices->dismiss();
                // Updates the canvas at once, to the following notice or to none, instead of
                // waiting for the next frame.
                showNotice();
                break;
            case PlayerAction::Share:
                boards_.share();
                break;
            case PlayerAction::Daily:
                boards_.playDaily();
                break;
            default:
                break;
        }
    }
    redraw_ = true;  // the picture and the automation state follow at once
}

bool GameShell::key(const KeyPress& press) {
    // Escape closes the notice first, as it closes a dialog.
    if (press.key == "Escape" && noticeShown_) {
        perform(PlayerAction::Dismiss);
        return true;
    }
    const std::optional<PlayerAction> action = actionForKey(press);
    // Where quitting is off, the key counts as unused and the host can pass it on.
    if (!action || (*action == PlayerAction::Quit && !options_.canQuit)) return false;
    perform(*action);
    return true;
}

void GameShell::fingerDown(std::int64_t id, platform::Vec2 screen) {
    const int finger = id == kMouse ? 0 : fingers_.down(id);
    world().touch().queueFingerDown(finger, screen);
}

// A finger without a slot, such as one already cancelled, queues nothing.
void GameShell::fingerUp(std::int64_t id, platform::Vec2 screen) {
    const std::optional<int> finger = id == kMouse ? std::optional<int>(0) : fingers_.up(id);
    if (finger) world().touch().queueFingerUp(*finger, screen);
}

void GameShell::cancelFinger(std::int64_t id) {
    // Called for the release alone: the slot is freed and its number dropped, so the world gets no
    // up.
    if (id != kMouse) fingers_.up(id);
}

void GameShell::onButtonClicked(platform::UiButton& button) {
    // A button without an action name, like those shownButton() looks for, is not the shell's to
    // handle.
    if (button.action.empty()) return;
    if (const std::optional<PlayerAction> action = actionNamed(button.action)) perform(*action);
}

bool GameShell::wantsFrame(Drawing& drawing) {
    platform::World& w = world();
    const bool newNotice = options_.notices && options_.notices->changes() != noticeChanges_;
    // One reason is enough, and the drawing is asked last, only when nothing else wants a frame.
    return redraw_ || newNotice || w.needsFrames() || watch_.search().searching() ||
           watch_.hint().waiting() || boards_.making() || drawing.needsFrame(w);
}

FrameReport GameShell::frame(double nowSeconds, Drawing& drawing) {
    FrameReport report;
    if (!wantsFrame(drawing)) {
        // Without this the first step after a sleep would cover the whole time slept.
        pacer_.pause();
        return report;
    }
    platform::World& w = world();
    report.ran = true;
    report.step = pacer_.step(nowSeconds);
    // Read before the world runs, since a tween may end or start during the frame.
    report.moving = w.tweens().anyPlaying();
    w.runFrame(report.step);
    if (!soundButton_) labelSoundButton();
    showNotice();
    report.searched = watch_.afterFrame();
    boards_.afterFrame();
    if (options_.firstSwipeGuide) guide_.update();
    report.drawn = drawing.drawIfChanged(w, redraw_);
    // Cleared after drawing, so a redraw asked for by a button click inside runFrame() is met by
    // this frame.
    redraw_ = false;
    return report;
}

nlohmann::ordered_json GameShell::automationExtra() const {
    const std::optional<std::string> hint = watch_.hint().shown();
    return {{"muted", muted()},
            {"hint", hint ? nlohmann::ordered_json(*hint) : nlohmann::ordered_json(nullptr)},
            {"board", boards_.shownKind()}};
}

}  // namespace host
