// The shortest-ending search a slice at a time: the same answer as in one go, within each
// slice's share, with the limits counted over all slices.

#include <gtest/gtest.h>

#include "format/LevelFile.h"
#include "model/EndingSearch.h"
#include "model/Explorer.h"
#include "model/Level.h"
#include "model/Rules.h"

namespace {

LevelDescription shippedFile(const std::string& file) {
    return readLevelFile(std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels" / file);
}

model::Level shipped(const std::string& file) {
    return model::Level(shippedFile(file));
}

TEST(EndingSearch, InSlicesFindsWhatTheWholeSearchFinds) {
    for (const char* file : {"29-last-light.json", "30-summit.json"}) {
        SCOPED_TRACE(file);
        const model::Level level = shipped(file);
        const model::Arrangement start = model::arrangementOf(level.shape(), level.start());
        // The last argument says whether a swipe led to this position; a level's start was not
        // reached by one.
        const model::WayToEnd whole =
            model::shortestEndingFrom(level.shape(), level.colourCount(), start, false);
        model::EndingSearch sliced(level.shape(), level.colourCount(), start, false);
        // Starts at 1 because the call that finishes the search returns true and so is not counted
        // in the loop.
        int slices = 1;
        while (!sliced.advance({0.0, 100}))
            ++slices;
        // With only a few slices the search would hardly be interrupted, and the comparisons below
        // would show little.
        EXPECT_GT(slices, 10) << "a hundred positions a slice";
        EXPECT_EQ(sliced.result().swipes, whole.swipes);
        EXPECT_EQ(sliced.positions(), whole.positions);
        // The par in the level file is the length of a shortest ending, which ties both searches
        // to the shipped content.
        EXPECT_EQ(sliced.result().swipes->size(), static_cast<std::size_t>(*shippedFile(file).par));
    }
}

TEST(EndingSearch, ProvesADeadEndOnlyWhenItHasSeenEverything) {
    const model::Level level = shipped("15-thin-ice.json");
    const model::Exploration explored = model::explore(level);
    // The way is dereferenced below, so a level without a dead end has to stop the test here.
    ASSERT_TRUE(explored.wayIntoDeadEnd);
    model::Board board = level.start();
    model::Rules rules(level.shape());
    for (const Direction d : *explored.wayIntoDeadEnd)
        board = rules.swipe(board, d);
    const model::Arrangement dead = model::arrangementOf(level.shape(), board);

    // The position was reached by swipes, hence true; without a limit the search runs until
    // nothing is left to look at.
    model::EndingSearch complete(level.shape(), level.colourCount(), dead, true);
    EXPECT_TRUE(complete.advance());
    EXPECT_TRUE(complete.provesNoEnding());

    // The same position with a limit of three: advance() still returns true because the search is
    // over, so a caller has to ask provesNoEnding() or look at stopped before calling it a dead
    // end.
    model::EndingSearch bounded(level.shape(), level.colourCount(), dead, true, {3, 0.0});
    EXPECT_TRUE(bounded.advance());
    EXPECT_FALSE(bounded.provesNoEnding()) << "stopped at its limit, it proves nothing";
    EXPECT_TRUE(bounded.result().stopped);
}

TEST(EndingSearch, CountsItsTimeLimitOverItsSlicesAlone) {
    const model::Level level = shipped("30-summit.json");
    const model::Arrangement start = model::arrangementOf(level.shape(), level.start());
    // The whole search may take a millionth of a second. The slices are bounded by positions
    // alone, so the loop ends once their summed time passes that limit.
    model::EndingSearch search(level.shape(), level.colourCount(), start, false, {2'000'000, 1e-6});
    while (!search.advance({0.0, 50})) {
    }
    EXPECT_TRUE(search.result().stopped);
    EXPECT_NE(search.result().stopped.reason.find("limit of"), std::string::npos);
    EXPECT_GE(search.seconds(), search.longestSliceSeconds());
}

}  // namespace
