/*
 * Plays whole games through `skystack sim` and checks the JSON report it prints: the board, score,
 * views, analytics and stored progress, and with --trace the events in order. Some tests write a
 * tiny level to a temporary folder; others use the shipped levels and rely on their recorded pars
 * and layouts. Where progress matters, several runs share one store file, and the order of those
 * runs is part of the test. Changing a shipped level or a field of the report therefore changes
 * what is expected here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

// One row in which a swipe to the right carries the first red over the gap onto the second, while
// the blue already stands at the edge.
constexpr const char* kLevel = R"({
  "name": "Two reds",
  "palette": { "r": "#E53935", "b": "#1E88E5" },
  "grid": [ "r1 . r1 b1" ],
  "endingObjects": []
})";

TEST(SimCommand, PlaysTheSwipesAndReportsTheBoardTheScoreAndTheEnd) {
    const TempFolder folder;
    const auto level = folder.write("two-reds.json", kLevel);
    const auto result = runSkystack("sim '" + level.string() + "' --swipes 'R' --trace");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    // These comparisons are exact, so the report has to print 0.8 itself; a float widened to
    // 0.800000012 would fail.
    EXPECT_EQ(json["tuning"]["buildingMovementTime"], 0.5);
    EXPECT_EQ(json["tuning"]["buildingHeight"], 0.8);
    ASSERT_EQ(json["buildings"].size(), 2U);
    // Cells are row and column from zero, so the joined red tower stands in the third column. Its
    // upper floor lies one buildingHeight, 0.8, above the lower one.
    EXPECT_EQ(json["buildings"][0]["cell"], nlohmann::json::parse("[0, 2]"));
    EXPECT_EQ(json["buildings"][0]["floors"], nlohmann::json::parse(R"([
        {"color": "r", "level": 4, "floorHeight": 0.0}, {"color": "r", "level": 1, "floorHeight": 0.8}])"));
    EXPECT_EQ(json["score"], 100);
    EXPECT_EQ(json["notices"], nlohmann::json::parse(R"(["+100"])"));
    EXPECT_EQ(json["ended"], true) << "red tower and blue: no two free buildings share a colour";

    EXPECT_EQ(json["finished"], true);
    EXPECT_EQ(json["result"],
              "EarnedMoney: 0, Score: 0, WinStatus: True, Satisfaction: 0, ForcedTo?: None, "
              "LevelNumber 0");
    EXPECT_EQ(json["views"],
              nlohmann::json::parse(R"(["TapToStartView", "InGameView", "WinView"])"));
    EXPECT_EQ(json["analytics"], nlohmann::json::parse(R"([
        {"call": "gameStarted", "level": "0"},
        {"call": "gameFinished", "levelComplete": true, "score": 0, "level": "0"}])"));
    // The whole object is compared, so without --store there must be no "saved" entry; the run
    // with a store further down expects one.
    EXPECT_EQ(json["store"], nlohmann::json::parse(R"({"level": 1, "totalScore": 0})"));

    // The road of the swipe: the tap on the start view, the stroke, the command, the moves.
    std::vector<std::string> kinds;
    for (const auto& e : json["events"])
        kinds.push_back(e["event"]);
    // Gives the index of the first event of this kind. A kind that never came gets the index past
    // the end and so fails wherever it stands on the left of a comparison.
    const auto at = [&](const std::string& kind) {
        return std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
    };
    EXPECT_LT(at("levelReady"), at("tap"));
    EXPECT_LT(at("tap"), at("swipe"));
    EXPECT_LT(at("swipe"), at("command"));
    EXPECT_LT(at("command"), at("movementDone"));
    EXPECT_LT(at("movementDone"), at("end"))
        << "no decorations: the end comes with the first move's end";
    EXPECT_LT(at("end"), at("levelFinish"));
}

TEST(SimCommand, RefusesBadArgumentsAndBadLevelsWithStatusTwoAndNoJson) {
    const TempFolder folder;
    const auto good = folder.write("good.json", kLevel);
    // The palette knows only r, so q1 is the fault, and the message must give its place counted
    // from one: row 1, column 2.
    const auto bad =
        folder.write("bad.json", R"({"palette": {"r": "#E53935"}, "grid": ["r1 q1"]})");
    struct Case {
        std::string arguments;
        std::string message;
    };
    // In 'RX' the R is a valid swipe, and the message has to single out the X.
    for (const Case& c :
         {Case{"sim", "which level file?"},
          Case{"sim '" + good.string() + "' --swipes 'RX'", "\"X\" is not a swipe"},
          Case{"sim '" + good.string() + "' --seed minus", "is not a whole number"},
          Case{"sim '" + good.string() + "' --frobnicate", "unknown option --frobnicate"},
          Case{"sim '" + bad.string() + "'", "grid row 1, column 2 (\"q1\")"},
          Case{"sim '" + (folder.path() / "missing.json").string() + "'", "cannot open"}}) {
        const auto result = runSkystack(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // A caller that reads standard output as JSON must find nothing at all there after a
        // refusal.
        EXPECT_TRUE(result.out.empty()) << c.arguments;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.arguments;
    }
}

TEST(SimCommand, TheSameSeedPlaysTheSameGame) {
    const TempFolder folder;
    const auto level = folder.write("ending.json", R"({
      "palette": { "r": "#E53935", "b": "#1E88E5" }, "grid": [ "r1 . . r1 b1 . ." ] })");
    // All but the searches' wall-clock time, which no seed fixes.
    const auto played = [&level] {
        // --trace puts the events into the report, so equality covers the course of the game and
        // not just its final board.
        const auto result =
            runSkystack("sim '" + level.string() + "' --swipes 'R,L' --seed 7 --trace");
        EXPECT_EQ(result.status, 0) << result.err;
        nlohmann::json report = nlohmann::json::parse(result.out);
        // Erasing a key that an event lacks does nothing, so the events need no sorting by kind
        // first.
        for (auto& event : report["events"])
            event.erase("searchMilliseconds");
        return report;
    };
    const nlohmann::json first = played();
    EXPECT_EQ(first, played());
}

TEST(SimCommand, PlaysTheShippedLevelsAndCarriesTheProgressIntoTheNextRun) {
    const TempFolder folder;
    const auto store = folder.path() / "progress.json";
    // --levels takes the level from the stored progress. The store doesn't exist yet, so this run
    // plays the first one, and its win writes level 1 for the next process.
    const auto first = runSkystack("sim --levels --swipes R --store '" + store.string() + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto firstJson = nlohmann::json::parse(first.out);
    EXPECT_EQ(firstJson["level"], "First steps");
    EXPECT_EQ(firstJson["finished"], true);
    EXPECT_EQ(firstJson["store"]["level"], 1);

    // A second process with the same store goes on with the second level.
    const auto second = runSkystack("sim --levels --swipes 'D R' --store '" + store.string() + "'");
    ASSERT_EQ(second.status, 0) << second.err;
    const auto secondJson = nlohmann::json::parse(second.out);
    EXPECT_EQ(secondJson["level"], "Line them up");
    EXPECT_EQ(secondJson["finished"], true);
    // Analytics count levels from zero: "1" is the second level, the one this process started
    // with.
    EXPECT_EQ(secondJson["analytics"][0],
              nlohmann::json::parse(R"({"call": "gameStarted", "level": "1"})"));
    EXPECT_EQ(secondJson["store"],
              nlohmann::json::parse(R"({"level": 2, "totalScore": 0, "saved": true})"));
}

// Two copies of the game on one progress file, each winning a level at the same moment: both
// wins count, round after round.
TEST(SimCommand, RunsAtOnceOnOneStoreLoseNoLevelUp) {
    const TempFolder folder;
    const auto store = folder.path() / "progress.json";
    // Names a level file instead of using --levels, so each run plays and wins the same level
    // whatever number is already stored.
    const std::string win = "sim '" SKYSTACK_CONTENT_DIR
                            "/levels/01-first-steps.json' --swipes R "
                            "--store '" +
                            store.string() + "'";
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        testing_support::ProcessResult a, b;
        // The thread writes `a` while this thread writes `b`; `a` is read only after the join. The
        // assertions also have to come after it, because leaving the test with a thread still
        // joinable would end the process.
        std::thread other([&] { a = runSkystack(win); });
        b = runSkystack(win);
        other.join();
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(nlohmann::json::parse(a.out)["store"]["saved"], true);
    }
    const auto stored = nlohmann::json::parse(testing_support::readFile(store));
    // Eight rounds of two wins make 16. If both processes of a round read the same number and each
    // wrote it back plus one, a win would vanish and the total would fall short.
    EXPECT_EQ(stored["Brevant_CurrentLevel"], 2 * kRounds);
}

TEST(SimCommand, AfterTheFinishTheNextRetryOrSkipBuildsTheFollowingLevel) {
    struct Case {
        std::string afterFinish;
        int nextLevelNumber;
        bool startedAtOnce;
        std::string lastAnalytics;
    };
    // All three build level number 1, but only "next" also starts it, so its last analytics call
    // is a new gameStarted. After "retry" and "skip" the level waits, and the last call is still
    // the gameFinished of level 0.
    for (const Case& c :
         {Case{"next", 1, true, R"({"call": "gameStarted", "level": "1"})"},
          Case{"retry", 1, false,
               R"({"call": "gameFinished", "levelComplete": true, "score": 0, "level": "0"})"},
          Case{"skip", 1, false,
               R"({"call": "gameFinished", "levelComplete": true, "score": 0, "level": "0"})"}}) {
        const auto result = runSkystack("sim --levels --swipes R --after-finish " + c.afterFinish);
        ASSERT_EQ(result.status, 0) << c.afterFinish << ": " << result.err;
        const auto json = nlohmann::json::parse(result.out);
        EXPECT_EQ(json["next"]["ready"], true) << c.afterFinish;
        EXPECT_EQ(json["next"]["started"], c.startedAtOnce) << c.afterFinish;
        EXPECT_EQ(json["next"]["levelNumber"], c.nextLevelNumber) << c.afterFinish;
        EXPECT_EQ(json["analytics"].back(), nlohmann::json::parse(c.lastAnalytics))
            << c.afterFinish;
    }
}

// sim on a shipped level file: its report as JSON.
nlohmann::json simOf(const std::string& file, const std::string& swipes, bool trace = false) {
    // The swipes are quoted as one argument, so they may contain spaces, and an empty string still
    // arrives as an argument.
    const auto result =
        runSkystack("sim '" + std::string(SKYSTACK_CONTENT_DIR) + "/levels/" + file +
                    "' --swipes '" + swipes + "'" + (trace ? " --trace" : ""));
    EXPECT_EQ(result.status, 0) << result.err;
    return nlohmann::json::parse(result.out);
}

TEST(SimCommand, ShowsADeadEndOnEachLevelThatMeansThemAndTracesItsProof) {
    for (const char* file : {"15-thin-ice.json", "19-knife-edge.json", "24-house-of-cards.json",
                             "29-last-light.json"}) {
        SCOPED_TRACE(file);
        // `check --json` prints an array, and with one file its result is the first entry. The way
        // into the dead end comes from there, so the test holds no swipes of its own to keep in
        // step with the level.
        const auto checked =
            nlohmann::json::parse(runSkystack("check --json '" + std::string(SKYSTACK_CONTENT_DIR) +
                                              "/levels/" + file + "'")
                                      .out)[0];
        const std::string way = checked["wayIntoDeadEnd"];
        const auto report = simOf(file, way, true);
        EXPECT_EQ(report["views"].back(), "LoseView");
        EXPECT_EQ(report["finished"], false) << "the level still runs";
        const auto& events = report["events"];
        // Searching from the back finds the last search, the one made for the final position;
        // earlier positions may have had searches with other verdicts.
        const auto proof = std::find_if(events.rbegin(), events.rend(),
                                        [](const auto& e) { return e["event"] == "search"; });
        ASSERT_NE(proof, events.rend());
        EXPECT_EQ((*proof)["verdict"], "noEnding");
        EXPECT_GT((*proof)["positions"].get<int>(), 0);
        EXPECT_TRUE((*proof)["searchMilliseconds"].is_number());
        EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                                [](const auto& e) { return e["event"] == "deadEnd"; }));

        // The same way with one more step, the undo, has to end in the game view instead of the
        // lose view.
        const auto back = simOf(file, way + " undo");
        EXPECT_EQ(back["views"].back(), "InGameView") << "the undo leaves the lose view";
    }
}

// Plays a game twice, once without the last swipes and once with them played and then undone, and
// expects the same board and score.
TEST(SimCommand, AfterAnUndoPrintsTheBoardWithoutTheLastSwipe) {
    struct Case {
        const char* file;
        const char* played;
        const char* last;
    };
    for (const Case& c :
         {Case{"11-tall-order.json", "L U", "R"}, Case{"09-copies-from-the-sky.json", "R", "D L"},
          Case{"07-carried-along.json", "", "L"}}) {
        SCOPED_TRACE(c.file);
        const auto without = simOf(c.file, c.played);
        // One undo is needed for each swipe in `last`, and "Z" and "undo" both mean one. "R" with
        // "D L" gives "R D L Z undo"; "L U" with "R" gives "L U R Z". The length test tells two
        // swipes from one, so `last` must not hold three.
        const auto undone = simOf(c.file, std::string(c.played) + " " + c.last + " Z" +
                                              (std::string(c.last).size() > 1 ? " undo" : ""));
        for (const char* key : {"buildings", "grid", "score", "ended"})
            EXPECT_EQ(undone[key], without[key]) << key;
    }
}

TEST(SimCommand, CountsTheSwipesAgainstParAsUndosTakeThemBack) {
    struct Case {
        const char* swipes;
        int counted;
    };
    // An undo takes one off the count, and with nothing left to undo it stays at 0, as "L undo
    // undo" shows. "L U undo U R" counts 2 - 1 + 2 = 3.
    for (const Case& c : {Case{"", 0}, Case{"L U", 2}, Case{"L U undo", 1}, Case{"L undo undo", 0},
                          Case{"L U undo U R", 3}}) {
        const auto report = simOf("11-tall-order.json", c.swipes);
        EXPECT_EQ(report["swipes"], c.counted) << c.swipes;
        EXPECT_EQ(report["par"], 5);
        EXPECT_FALSE(report.contains("stars")) << "no result before the end";
    }
    const TempFolder folder;
    // This level records no par, so the report's par reads as null.
    const auto level = folder.write("no-par.json", kLevel);
    const auto noPar = runSkystack("sim '" + level.string() + "' --swipes 'R'");
    EXPECT_EQ(nlohmann::json::parse(noPar.out)["par"], nullptr);
}

TEST(SimCommand, KeepsTheBestOfEachLevelAcrossRunsAndNeverAWorseOne) {
    const TempFolder folder;
    const std::string store = (folder.path() / "progress.json").string();
    const std::string level = std::string(SKYSTACK_CONTENT_DIR) + "/levels/11-tall-order.json";
    // Each call is a process of its own on the same store, so a best result can only reach the
    // next run through the file.
    const auto play = [&](const std::string& swipes) {
        const auto result =
            runSkystack("sim '" + level + "' --swipes '" + swipes + "' --store '" + store + "'");
        EXPECT_EQ(result.status, 0) << result.err;
        return nlohmann::json::parse(result.out);
    };
    struct Run {
        const char* swipes;
        int stars;
        int best;
        bool newBest;
    };
    // The order matters, as each row builds on the best so far. Seven swipes set the first best,
    // which doesn't count as new; six beat it; seven again leave it at 6; five, the level's par,
    // beat it and earn three stars.
    for (const Run& run : {Run{"L U D U R D R", 2, 7, false}, Run{"U L U R D R", 2, 6, true},
                           Run{"L U D U R D R", 2, 6, false}, Run{"L U R D R", 3, 5, true}}) {
        const auto report = play(run.swipes);
        EXPECT_EQ(report["stars"], run.stars) << run.swipes;
        EXPECT_EQ(report["best"], run.best) << run.swipes;
        EXPECT_EQ(report["newBest"], run.newBest) << run.swipes;
    }
    const auto kept =
        nlohmann::json::parse(testing_support::readFile(folder.path() / "progress.json"));
    // The best is stored under the level file's name without its extension.
    EXPECT_EQ(kept["Skystack_Best_11-tall-order"], 5);
    // Four wins raise the level number by four, including the run that was worse than the best.
    EXPECT_EQ(kept["Brevant_CurrentLevel"], 4) << "the level number keeps its meaning";
}

}  // namespace
