// The rules model and the real game, played side by side on a fixed set of random boards
// (see diffcheck/DiffCheck.h): 300 boards in three blocks that run in parallel.
// `skystack diffcheck --seed S --boards N` runs more of them.

#include <gtest/gtest.h>

#include "diffcheck/DiffCheck.h"
#include "platform/Log.h"

namespace {

constexpr std::uint64_t kSeed = 20240601;
constexpr int kBoards = 100;

class Differential : public ::testing::TestWithParam<int> {};

TEST_P(Differential, TheModelPlaysRandomBoardsAsTheGameDoes) {
    const std::uint64_t first = kSeed + static_cast<std::uint64_t>(GetParam() * kBoards);
    // The game's info log (probes, points) is noise here.
    const platform::Log::Sink previous =
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
    const diffcheck::DiffCheckReport report =
        diffcheck::runDiffCheck(first, kBoards, SKYSTACK_CONTENT_DIR);
    platform::Log::setSink(previous);

    if (report.mismatch) {
        const diffcheck::Mismatch& m = *report.mismatch;
        ADD_FAILURE() << "board seed " << m.seed << ", swipes " << m.swipes << ": " << m.what
                      << "\nthe board:\n"
                      << m.levelFile;
    }
    const diffcheck::Tally& t = report.tally;
    EXPECT_EQ(t.boards, kBoards);
    // The boards are worth their time only if they meet what the model has to get right.
    EXPECT_GT(t.swipes, 5 * kBoards);
    EXPECT_GT(t.plus100, 3 * kBoards);
    EXPECT_GT(t.doubles, kBoards / 10);
    EXPECT_GT(t.endings, kBoards / 10);
}

INSTANTIATE_TEST_SUITE_P(Blocks, Differential, ::testing::Values(0, 1, 2));

}  // namespace
