#include "support/BoardHarness.h"

#include <functional>

#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "level/GameTypes.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/Score.h"
#include "turn/CommandHandler.h"

namespace testing_support {

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerGameTypes(platform::TypeRegistry::global());
}

std::string paletteJson() {
    return R"({"r": "#FF0000", "b": "#0000FF", "g": "#00FF00", "y": "#FFFF00"})";
}

struct BoardHarness::EndCounter : platform::Trackable {
    int* raises = nullptr;
    void onEnd() { ++*raises; }
};

namespace {

std::shared_ptr<platform::Template> makeNoticeTemplate() {
    auto notice = std::make_shared<platform::Template>("Notice");
    auto& text = notice->root().adoptChild(platform::SceneObject::createDetached("Text"));
    text.addComponent<platform::TextLabel>();
    return notice;
}

std::shared_ptr<platform::Template> makeDustTemplate() {
    auto dust = std::make_shared<platform::Template>("Dust");
    dust->root().addComponent<platform::ParticleEffect>();
    return dust;
}

}  // namespace

BoardHarness::BoardHarness(const std::vector<std::string>& rows, const BoardOptions& options) {
    registerTypes();
    world.setRethrowErrors(true);

    std::string text = R"({"palette": )" + paletteJson() + R"(, "grid": [)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? ", \"" : "\"") + rows[i] + "\"";
    text += "]";
    if (!options.standardEnding) {
        text += R"(, "endingObjects": [)";
        for (std::size_t i = 0; i < options.endingObjects.size(); ++i) {
            text += (i ? ", \"" : "\"") + options.endingObjects[i] + "\"";
        }
        text += "]";
    }
    text += "}";
    level = parseLevelText(text, "test-level.json");

    auto& values = world.createObject("GlobalValues").addComponent<GlobalValues>();
    values.notifier = platform::Prefab<>(makeNoticeTemplate());
    values.dustExplosion = platform::Prefab<>(makeDustTemplate());
    CommandHandler::Instance();
    platform::SceneObject& scoreObject = world.createObject("Score");
    scoreObject.addComponent<platform::TextLabel>();
    score = &scoreObject.addComponent<Score>();

    const auto lookup = [this](const std::string& name) {
        auto decoration = std::make_shared<platform::Template>("Decoration " + name);
        decorations_.push_back(decoration);
        return platform::Prefab<>(decoration);
    };
    BoardLayout layout;
    layout.buildingHeight = GlobalValues::Instance().buildingHeight;
    const auto board = buildBoardTemplate(level, layout, lookup);
    grid = world.instantiate(board->root()).getComponent<Grid>();

    counter_ = std::make_unique<EndCounter>();
    counter_->raises = &endRaises;
    grid->OnNoMoreMergeAvailable.add(counter_.get(), &EndCounter::onEnd);
    if (options.initialize) grid->Initialize();
}

BoardHarness::~BoardHarness() = default;

void BoardHarness::move(MoveBuildingsCommand::MoveDirection direction) {
    MoveBuildingsCommand(direction, grid).Execute();
}

void BoardHarness::settle(int maxFrames) {
    world.runUntil(
        [this] {
            return CommandHandler::Instance().waitingCommands() == 0 &&
                   !world.tweens().anyPlaying();
        },
        kFrame, maxFrames);
}

void BoardHarness::stroke(platform::Vec2 from, platform::Vec2 to) {
    world.touch().queueFingerDown(0, from);
    world.touch().queueFingerUp(0, to);
}

std::vector<std::string> BoardHarness::board() const {
    return describeBoard(*grid, level, false);
}

Building* BoardHarness::buildingAt(GridIndex index) const {
    for (const auto& handle : grid->Buildings()) {
        if (Building* b = handle.get(); b && b->buildingIndex == index) return b;
    }
    return nullptr;
}

int BoardHarness::countObjects(const std::string& prefix) const {
    int count = 0;
    std::function<void(const platform::SceneObject&)> visit = [&](const platform::SceneObject& o) {
        if (o.name().rfind(prefix, 0) == 0) ++count;
        for (const auto& c : o.children())
            visit(*c);
    };
    for (const auto& r : world.roots())
        visit(*r);
    return count;
}

}  // namespace testing_support
