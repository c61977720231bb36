/*
 * Plays small levels, written as JSON text, on a host::Stage and reads back the rows, score, end
 * count, scene objects and log. A move only starts the animations, so a test lets the stage
 * settle, or runs the world for a measured time, before it looks at the outcome. Laying rows again
 * reuses the same stage, while a new stage counts as a new run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/Stage.h"
#include "platform/Log.h"
#include "presentation/Score.h"

namespace {
using Rows = std::vector<std::string>;

// The ending objects are pasted in as they are, so the argument must itself be a JSON array such
// as ["tree"]. Rows are put in quotes without escaping, so they must not contain quotes or
// backslashes.
LevelDescription level(const std::string& endingObjects, const Rows& rows) {
    std::string text = R"({"palette": {"r": "#D2402F", "b": "#2A52B0"}, "endingObjects": )" +
                       endingObjects + R"(, "grid": [)";
    // The comma goes before each row but the first, since JSON allows none after the last.
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? ", \"" : "\"") + rows[i] + "\"";
    return parseLevelText(text + "]}", "stage.json");
}

host::StageOptions withoutEffects() {
    host::StageOptions options;
    options.effects = false;
    return options;
}

TEST(Stage, LayingOutAgainStartsAFreshBoardWithItsOwnEnd) {
    host::Stage stage(level("[]", {"r1 . r1 b1"}));
    // The left r1 crosses the gap and lands on the other r1, which leaves two empty cells and
    // r4+r1 in the third.
    stage.move(Direction::Right);
    ASSERT_TRUE(stage.settle());
    EXPECT_EQ(stage.rows(), Rows{". . r4+r1 b1"});
    EXPECT_GT(stage.endRaises(), 0);
    EXPECT_EQ(stage.score().scoreValue, 100);

    // Play has not changed the level's own rows, so they give the starting board back.
    stage.lay(stage.level().rows);
    EXPECT_EQ(stage.rows(), Rows{"r1 . r1 b1"});
    EXPECT_EQ(stage.endRaises(), 0);
    // The new board may differ in size: here one row of two cells.
    stage.lay({{CellSpec{CellSpec::Kind::Building, {{'b', 2}}}, CellSpec{}}});
    EXPECT_EQ(stage.rows(), Rows{"b2 ."});
}

TEST(Stage, NoticesAndDustAppearAsObjectsOnlyWithEffects) {
    for (const bool effects : {true, false}) {
        host::StageOptions options;
        options.effects = effects;
        const platform::LogCapture quiet;
        host::Stage stage(level("[]", {"r1 . r1 b1"}), options);
        stage.move(Direction::Right);
        // The landing comes after the slide (0.5 s) and the hop and wobble (0.4 s).
        stage.world().runFor(0.95f);
        // The flag is also the expected value, so one line demands the object with effects on and
        // its absence with them off.
        EXPECT_EQ(stage.world().findObject("Notice") != nullptr, effects) << effects;
        EXPECT_EQ(stage.world().findObject("Dust") != nullptr, effects) << effects;
        stage.settle();
        EXPECT_EQ(stage.score().scoreValue, 100) << "the points come either way";
    }
}

// A designer hears once about each missing template of a run, not on every landing; the
// next run (new tuning values) is told again.
TEST(Stage, AMissingDustTemplateIsReportedOncePerRun) {
    constexpr const char* kNoDust =
        "GlobalValues has no dustExplosion template; landings raise no dust";
    for (int run = 0; run < 2; ++run) {
        // Made anew in each pass, so the count covers one run with its two moves.
        platform::LogCapture log;
        host::Stage stage(level("[]", {"r1 r1 . b1 b1"}), withoutEffects());
        stage.move(Direction::Right);
        stage.settle();
        stage.lay(stage.level().rows);
        stage.move(Direction::Left);
        stage.settle();
        EXPECT_EQ(log.count(platform::LogLevel::Warning, kNoDust), 1U) << "run " << run;
    }
}

TEST(Stage, DecorationsComeFromTheLookupAndAMissingOneIsRefusedWithItsName) {
    host::StageOptions options;
    // An empty prefab is the lookup's answer for a name it does not know.
    options.decorations = [](const std::string& name) {
        if (name != "tree") return platform::Prefab<>();
        return platform::Prefab<>(std::make_shared<platform::Template>("Tree"));
    };
    host::Stage stage(level(R"(["tree"])", {"r1 . . b1"}), options);
    ASSERT_EQ(stage.board().endingObjects.size(), 1U);
    EXPECT_EQ(stage.board().endingObjects[0].get()->name(), "Tree");
    try {
        // The lookup knows the first name, so the error has to point at the second.
        host::Stage refused(level(R"(["tree", "rock"])", {"r1 . . b1"}), options);
        FAIL() << "a level naming a missing decoration was laid out";
    } catch (const LevelFileError& e) {
        EXPECT_NE(std::string(e.what()).find("rock"), std::string::npos) << e.what();
    }
}

}  // namespace
