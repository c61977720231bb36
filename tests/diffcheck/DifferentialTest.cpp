// The rules model and the real game, played side by side on a fixed set of random boards
// (see diffcheck/DiffCheck.h). `skystack diffcheck --seed S --boards N` runs more of them.

#include <gtest/gtest.h>

#include "diffcheck/DiffCheck.h"
#include "platform/Log.h"

namespace {

constexpr std::uint64_t kSeed = 20240601;
constexpr int kBoards = 300;

TEST(Differential, TheModelPlaysRandomBoardsAsTheGameDoes) {
    // The game's info log (probes, points) is noise here.
    const platform::Log::Sink previous =
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
    const diffcheck::DiffCheckReport report =
        diffcheck::runDiffCheck(kSeed, kBoards, SKYSTACK_CONTENT_DIR);
    platform::Log::setSink(previous);

    if (report.mismatch) {
        const diffcheck::Mismatch& m = *report.mismatch;
        ADD_FAILURE() << "board seed " << m.seed << ", swipes " << m.swipes << ": " << m.what
                      << "\nthe board:\n"
                      << m.levelFile;
    }
    const diffcheck::Tally& t = report.tally;
    EXPECT_EQ(t.boards, kBoards);
    // The set is worth its time only if it meets what the model has to get right.
    EXPECT_GT(t.swipes, 5 * kBoards);
    EXPECT_GT(t.plus100, kBoards);
    EXPECT_GT(t.doubles, 20);
    EXPECT_GT(t.endings, kBoards / 10);
}

}  // namespace
