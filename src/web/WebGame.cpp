#include "web/WebGame.h"

#include <algorithm>
#include <chrono>

#include "host/Input.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace web {
namespace {

using Brevant::GameManager::Level::LevelManager;

constexpr float kTypicalFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stalled tab does not fast-forward the game
// The touch layer's tap distance is in screen pixels; on the page it means CSS pixels, so
// that a finger's jitter on a dense phone screen still counts as a tap.
constexpr float kTapDistanceCss = 10.0f;

double nowMilliseconds() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

host::SessionOptions sessionOptions(const WebGameOptions& options) {
    host::SessionOptions session;
    session.content = options.content;
    session.seed = options.seed;
    session.analyticsFile.reset();  // no file: the page forwards every call instead
    return session;
}

}  // namespace

WebGame::WebGame(WebGameOptions options, const CanvasMetrics& canvas)
    : options_(std::move(options)),
      canvas_(canvas),
      stepStart_(nowMilliseconds()),
      session_(sessionOptions(options_)),
      sessionMade_(nowMilliseconds()),
      renderer_(options_.content),
      rendererMade_(nowMilliseconds()),
      mute_(std::move(options_.settings), "Skystack_Muted"),
      cues_(session_.world(),
            [this](audio::SoundEffect effect) {
                if (!mute_.muted() && options_.playSound) options_.playSound(effect);
            }),
      automation_(session_.world(), options_.content) {
    // The session starts on a store of its own; the page's replaces it before the game
    // reads anything, and the session puts the previous one back when it ends.
    if (options_.progress) platform::setCurrentStore(options_.progress);
    LevelManager::OnLevelReady.add(this, &WebGame::onLevelReady);
    resize(canvas);
    session_.boot();
    steps_ = {sessionMade_ - stepStart_, rendererMade_ - sessionMade_,
              nowMilliseconds() - rendererMade_};
}

WebGame::~WebGame() {
    LevelManager::OnLevelReady.remove(this, &WebGame::onLevelReady);
}

void WebGame::resize(const CanvasMetrics& canvas) {
    canvas_ = canvas;
    canvas_.cssWidth = std::max(canvas_.cssWidth, 1);
    canvas_.cssHeight = std::max(canvas_.cssHeight, 1);
    canvas_.pixelWidth = std::max(canvas_.pixelWidth, 1);
    canvas_.pixelHeight = std::max(canvas_.pixelHeight, 1);
    platform::World& world = session_.world();
    const WindowMetrics m = windowMetrics();
    world.screen().setSize(canvas_.pixelWidth, canvas_.pixelHeight);
    const platform::SafeAreaInsets& css = canvas_.cssInsets;
    try {
        world.screen().setSafeAreaInsets({css.left * m.pixelRatioX(), css.right * m.pixelRatioX(),
                                          css.top * m.pixelRatioY(), css.bottom * m.pixelRatioY()});
    } catch (const std::invalid_argument& e) {
        platform::Log::warning(std::string("the page's safe-area insets are ignored: ") + e.what());
        world.screen().setSafeAreaInsets({});
    }
    world.touch().tapDistance = kTapDistanceCss * m.pixelRatioX();
    redraw_ = true;
    renderer_.invalidate();
}

void WebGame::finger(bool down, std::int64_t id, float cssX, float cssY) {
    std::optional<int> number;
    if (id == kMouse) {
        number = 0;
    } else {
        number = down ? std::optional<int>(fingers_.down(id)) : fingers_.up(id);
    }
    if (!number) return;  // the up of a touch that went down before the game listened
    const platform::Vec2 at = windowToScreen(windowMetrics(), cssX, cssY);
    platform::TouchInput& touch = session_.world().touch();
    if (down) {
        touch.queueFingerDown(*number, at);
    } else {
        touch.queueFingerUp(*number, at);
    }
}

void WebGame::cancelFinger(std::int64_t id) {
    fingers_.up(id);
}

void WebGame::key(char action) {
    platform::World& world = session_.world();
    if (action == 'T') {
        host::tapShownButton(world);
    } else if (const auto direction = host::directionFromLetter(action)) {
        host::queueSwipe(world, *direction);
    }
}

bool WebGame::toggleMute() {
    redraw_ = true;  // the automation state reports it
    return mute_.toggle();
}

bool WebGame::frame(double now) {
    const float elapsed = static_cast<float>((now - lastFrame_) / 1000.0);
    const float step = resumed_ ? kTypicalFrame : std::clamp(elapsed, 0.0f, kLongestFrame);
    resumed_ = false;
    lastFrame_ = now;
    platform::World& world = session_.world();
    world.runFrame(step);
    ++counts_.run;
    const render::Viewport view = viewport();
    if (redraw_ || renderer_.needsFrame(world, view)) {
        renderer_.draw(world, view);
        ++counts_.drawn;
    } else {
        renderer_.follow(world);
    }
    redraw_ = false;
    const bool more = wantsFrame();
    if (!more) resumed_ = true;  // the page sleeps now; the next frame follows a pause
    return more;
}

bool WebGame::wantsFrame() {
    const platform::World& world = session_.world();
    return redraw_ || world.needsFrames() || renderer_.needsFrame(world, viewport());
}

std::string WebGame::stateJson() {
    nlohmann::ordered_json captured =
        automation_.capture(windowMetrics(), {{"muted", mute_.muted()}});
    nlohmann::ordered_json line{{"frame", counts_.drawn}};
    for (auto& [key, value] : captured.items())
        line[key] = std::move(value);
    return line.dump();
}

void WebGame::onLevelReady() {
    if (announcedReady_) return;
    announcedReady_ = true;
    if (options_.onFirstLevelReady) options_.onFirstLevelReady();
}

render::Viewport WebGame::viewport() const {
    return {canvas_.pixelWidth, canvas_.pixelHeight, windowMetrics().pixelRatioX()};
}

WindowMetrics WebGame::windowMetrics() const {
    return {canvas_.cssWidth, canvas_.cssHeight, canvas_.pixelWidth, canvas_.pixelHeight};
}

}  // namespace web
