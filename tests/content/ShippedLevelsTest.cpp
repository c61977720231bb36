// The game's level list: every level file in the boot scene's list, each one proven by
// `skystack check` with the par and solution it records, solvable on the full rules, and
// won in the real game (played as `skystack sim` plays it) by its recorded solution.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/ColourVision.h"
#include "diffcheck/GameReplay.h"
#include "format/LevelFile.h"
#include "host/GameSession.h"
#include "model/Level.h"
#include "model/Solver.h"
#include "platform/Log.h"
#include "support/RunProcess.h"
#include "support/ShippedLevels.h"

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kContent = SKYSTACK_CONTENT_DIR;

using testing_support::shippedLevels;

TEST(ShippedLevels, TheListPlaysEveryLevelFileOnce) {
    std::vector<std::string> listed;
    for (const auto& file : shippedLevels())
        listed.push_back(file.filename().string());
    // The loops in the tests below check nothing for a file that is not listed, so the expected
    // count is pinned here. Adding or removing a level means changing this number too.
    EXPECT_EQ(listed.size(), 30U);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "levels")) {
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the match ignores order. It still pairs names one
    // to one: a level listed twice, a listed file that is not on disk and a file nobody listed
    // each fail it.
    EXPECT_THAT(files, ::testing::UnorderedElementsAreArray(listed));
}

TEST(ShippedLevels, CheckProvesTheParAndTheSolutionEachOneRecords) {
    std::string command = "check";
    for (const auto& file : shippedLevels())
        command += " '" + file.string() + "'";
    // One run checks all the files, so its single output has to be cut up per file below.
    const auto result = testing_support::runSkystack(command);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    for (const auto& file : shippedLevels()) {
        const LevelDescription level = readLevelFile(file);
        // An ASSERT, because both optionals must hold values before par is dereferenced below.
        ASSERT_TRUE(level.par && level.solution) << file << " records its par and solution";
        EXPECT_FALSE(level.name.empty()) << file;
        // The slice runs from this file's path to the next "OK", so that the par is looked for in
        // this level's part of the report. If the path is not in the output, find gives npos and
        // substr throws, which also fails the test.
        const std::string report = result.out.substr(result.out.find(file.string()));
        EXPECT_THAT(report.substr(0, report.find("OK")),
                    HasSubstr("its par " + std::to_string(*level.par) + " is right"))
            << file;
    }
}

TEST(ShippedLevels, CanAllBeFinishedInTheirPar) {
    for (const auto& file : shippedLevels()) {
        const LevelDescription level = readLevelFile(file);
        ASSERT_TRUE(level.par) << file;
        const model::SolveResult result = model::solve(model::Level(level), {}, *level.par);
        ASSERT_FALSE(result.solutions.empty()) << file;
        // The length must equal par, not just stay within it: with a recorded par of 5, a first
        // solution of 4 swipes fails here.
        EXPECT_EQ(result.solutions.front().swipes.size(), static_cast<std::size_t>(*level.par))
            << file;
    }
}

TEST(ShippedLevels, EachRecordedSolutionWinsTheRealGame) {
    // Keeps the sink that was in place so that it can be put back after the replays, which run
    // with log lines dropped.
    const platform::Log::Sink previous =
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
    const auto library = host::gameLibrary(kContent);
    for (const auto& file : shippedLevels()) {
        const LevelDescription level = readLevelFile(file);
        ASSERT_TRUE(level.solution) << file;
        const auto swipes = parseSwipes(*level.solution);
        ASSERT_TRUE(swipes) << file;
        // Each level gets its own replay, while the library is loaded once and passed to all of
        // them.
        diffcheck::GameReplay game(level, library);
        for (const Direction swipe : *swipes)
            game.swipe(swipe);
        const diffcheck::GameState end = game.settle();
        // Both flags are needed: a game that ended without being finished is not a win.
        EXPECT_TRUE(end.ended && end.finished) << file << " with " << *level.solution;
    }
    platform::Log::setSink(previous);
}

TEST(ShippedLevels, TheColoursOfEachLevelStayApartToEveryEye) {
    for (const auto& file : shippedLevels()) {
        const LevelDescription level = readLevelFile(file);
        for (auto a = level.palette.begin(); a != level.palette.end(); ++a) {
            // Starting after a compares each pair once and no colour with itself, so a palette of
            // 4 gives 6 pairs, each tried under every entry of kVisions.
            for (auto b = std::next(a); b != level.palette.end(); ++b) {
                for (const Vision vision : kVisions) {
                    EXPECT_GE(colourDifference(a->second, b->second, vision), kDistinctColours)
                        << file.filename().string() << ": " << a->first << " and " << b->first
                        << " under " << nameOf(vision);
                }
            }
        }
    }
}

}  // namespace
