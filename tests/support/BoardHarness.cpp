/*
 * Turns rows of board text into a parsed level and puts it on a stage, whose world, level, board
 * and score the harness then exposes directly. Those references and pointers are taken from the
 * stage in the constructor's initializer list, so the stage must stay declared before them and
 * they live only as long as it does.
 */
#include "support/BoardHarness.h"

#include <functional>

#include "host/GameTypes.h"
#include "platform/Reflection.h"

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

// A null list leaves the key out, while an empty one writes "endingObjects": []. Rows go in
// unescaped, so {"r1 .", "b1 ."} becomes "grid": ["r1 .", "b1 ."].
LevelDescription testLevel(const std::vector<std::string>& rows,
                           const std::vector<std::string>* endingObjects) {
    std::string text = R"({"palette": )" + paletteJson() + R"(, "grid": [)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? ", \"" : "\"") + rows[i] + "\"";
    text += "]";
    if (endingObjects) {
        text += R"(, "endingObjects": [)";
        for (std::size_t i = 0; i < endingObjects->size(); ++i)
            text += (i ? ", \"" : "\"") + (*endingObjects)[i] + "\"";
        text += "]";
    }
    text += "}";
    return parseLevelText(text, "test-level.json");
}

namespace {

host::StageOptions stageOptions(const BoardOptions& options) {
    host::StageOptions stage;
    stage.initialize = options.initialize;
    stage.rethrowErrors = true;
    return stage;
}

}  // namespace

BoardHarness::BoardHarness(const std::vector<std::string>& rows, const BoardOptions& options)
    : stage(testLevel(rows, options.standardEnding ? nullptr : &options.endingObjects),
            stageOptions(options)),
      world(stage.world()),
      level(stage.level()),
      grid(&stage.board()),
      score(&stage.score()) {}

void BoardHarness::stroke(platform::Vec2 from, platform::Vec2 to) {
    world.touch().queueFingerDown(0, from);
    world.touch().queueFingerUp(0, to);
}

int BoardHarness::countObjects(const std::string& prefix) const {
    int count = 0;
    std::function<void(const platform::SceneObject&)> visit = [&](const platform::SceneObject& o) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test; an empty prefix counts every object.
        if (o.name().rfind(prefix, 0) == 0) ++count;
        for (const auto& c : o.children())
            visit(*c);
    };
    for (const auto& r : world.roots())
        visit(*r);
    return count;
}

}  // namespace testing_support
