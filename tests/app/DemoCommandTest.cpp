/*
 * Runs the demo command as a user would and compares its printed log with a fixed script of eight
 * level starts. The first test picks groups of lines out of one run by their prefixes: the
 * results, the calls, the levels built and the loading of scenes. The second runs the command
 * twice on one store file to show that the progress carries over, then once without a store. The
 * third checks that bad arguments end with status 2 and print nothing on standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::linesOf;
using testing_support::runSkystack;
using testing_support::TempFolder;

std::string lastLine(const std::string& text) {
    const auto lines = linesOf(text);
    return lines.empty() ? std::string() : lines.back();
}

// The prefix is cut off the lines that are kept, so the expected lists below hold only what
// follows it. The order of the lines stays as printed.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
}

// Builds the log line of one finished level. Only "Retry" earns nothing: result("False", "Retry",
// 2) has money 0, score 0 and satisfaction 0, while "Lose" still has money 10 and score 100, with
// satisfaction 0. "None" stands for an ending that was not forced to a result and has satisfaction
// 0.5.
std::string result(const char* won, const char* status, int level) {
    const bool retry = std::string(status) == "Retry";
    const std::string satisfaction = std::string(status) == "Win"    ? "1"
                                     : std::string(status) == "None" ? "0.5"
                                                                     : "0";
    return std::string("EarnedMoney: ") + (retry ? "0" : "10") +
           ", Score: " + (retry ? "0" : "100") + ", WinStatus: " + won +
           ", Satisfaction: " + satisfaction + ", ForcedTo?: " + status + ", LevelNumber " +
           std::to_string(level);
}

TEST(DemoCommand, FinishesMyLevelFiveWaysThenLoadsTheSceneBasedLevels) {
    const auto run = runSkystack("demo");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    const auto lines = linesOf(run.out);

    std::vector<std::string> results;
    for (const auto& line : linesStartingWith(lines, "log: ")) {
        if (line.rfind("EarnedMoney", 0) == 0) results.push_back(line);
    }
    // The level number goes up only after a win. None leaves it at 0, Win takes it to 1, Lose
    // leaves it at 1, Win takes it to 2, Retry leaves it at 2, and three more wins take it to 5.
    // That is why levels 0, 1 and 2 appear twice here and in the list of built levels.
    EXPECT_THAT(results, ElementsAre(result("False", "None", 0), result("True", "Win", 0),
                                     result("False", "Lose", 1), result("True", "Win", 1),
                                     result("False", "Retry", 2), result("True", "Win", 2),
                                     result("True", "Win", 3), result("True", "Win", 4)));
    EXPECT_THAT(linesStartingWith(lines, "> GameManager."),
                ElementsAre("StartLevel()", "ForceFinish()", "StartLevel()", "ForceWin()",
                            "StartLevel()", "ForceLose()", "StartLevel()", "Skip()", "StartLevel()",
                            "Retry()", "StartLevel()", "Skip()", "StartLevel()", "Skip()",
                            "StartLevel()", "ForceWin()"));
    EXPECT_THAT(
        linesStartingWith(lines, "  built "),
        ElementsAre("MyLevel for level 0 in the scene DemoBoot",
                    "MyLevel for level 0 in the scene DemoBoot",
                    "MyLevel for level 1 in the scene DemoBoot",
                    "MyLevel for level 1 in the scene DemoBoot",
                    "MyLevel for level 2 in the scene DemoBoot",
                    "MyLevel for level 2 in the scene DemoBoot",
                    "MySceneBaseLevel for level 3 in the scene SceneBasedLevelScene",
                    "MySecondSceneBaseLevel for level 4 in the scene SecondSceneBasedLevelScene"));

    // Each scene-based level: the load announced, its progress frame by frame, the level
    // built and ready, and the last report once the load is done.
    std::vector<std::string> sceneStory;
    // The flag is set before a line is kept and cleared after it, so both the "loading" line and
    // the final "progress 1" line belong to the story. Whatever is printed between them is kept
    // too, which pins the level being built and ready before the last report.
    bool inLoad = false;
    for (const auto& line : lines) {
        if (line.rfind("  loading the scene ", 0) == 0) inLoad = true;
        if (inLoad) sceneStory.push_back(line);
        if (line == "  scene load progress 1") inLoad = false;
    }
    EXPECT_THAT(
        sceneStory,
        ElementsAre("  loading the scene SceneBasedLevelScene", "  scene load progress 0.33333334",
                    "  scene load progress 0.6666667",
                    "  built MySceneBaseLevel for level 3 in the scene SceneBasedLevelScene",
                    "log: Ready", "  scene load progress 1",
                    "  loading the scene SecondSceneBasedLevelScene",
                    "  scene load progress 0.33333334", "  scene load progress 0.6666667",
                    "  built MySecondSceneBaseLevel for level 4 in the scene "
                    "SecondSceneBasedLevelScene",
                    "log: Ready", "  scene load progress 1"));

    // One Ready and one InGame for each of the eight StartLevel() calls, the replays after None,
    // Lose and Retry included.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log: Ready"), 8);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log: InGame"), 8);
    // Seven of the eight results score 100 and the retry scores 0, which makes 700; the five wins
    // leave the stored level at 5.
    EXPECT_EQ(lastLine(run.out), "stored progress: level 5, total score 700");
}

// Both runs are given the same path, so the second starts from what the first stored. It goes
// through the same script from level 5: five more wins give level 10, and another 700 points give
// 1400.
TEST(DemoCommand, AStoreFileCarriesTheProgressIntoTheNextRun) {
    const TempFolder folder;
    const auto store = folder.path() / "progress.json";
    const auto first = runSkystack("demo --store '" + store.string() + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(lastLine(first.out), "stored progress: level 5, total score 700");

    const auto second = runSkystack("demo --store '" + store.string() + "'");
    ASSERT_EQ(second.status, 0) << second.err;
    const auto lines = linesOf(second.out);
    const auto built = linesStartingWith(lines, "  built ");
    // This has to be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_FALSE(built.empty());
    EXPECT_THAT(built.front(), HasSubstr("for level 5 in the scene "))
        << "past the end of the list the scene-based levels are drawn";
    EXPECT_EQ(lastLine(second.out), "stored progress: level 10, total score 1400");

    const auto fresh = runSkystack("demo");
    EXPECT_EQ(lastLine(fresh.out), "stored progress: level 5, total score 700")
        << "without --store nothing is kept";
}

TEST(DemoCommand, RefusesBadArgumentsWithStatusTwo) {
    const TempFolder folder;
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The cases are an option without its value, an unknown option, a stray word, and a content
    // folder that is not there because the fresh temporary folder holds nothing of that name.
    for (const Case& c : {Case{"demo --store", "--store needs a value"},
                          Case{"demo --frobnicate", "unknown option --frobnicate"},
                          Case{"demo levels.json", "only options"},
                          Case{"demo --content '" + (folder.path() / "nothing").string() + "'",
                               "does not exist"}}) {
        const auto run = runSkystack(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_THAT(run.out, IsEmpty()) << c.arguments;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.arguments;
    }
}

}  // namespace
