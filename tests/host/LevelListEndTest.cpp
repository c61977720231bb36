/*
 * Wins levels at the start, just before the end and at the end of the shipped list, and checks
 * that the win view's note speaks up for the last one only. Each case writes a progress file with
 * a level number, boots a game on it, plays the solution recorded in the matching level file and
 * waits for the win view. The number and the file have to mean the same level, or the solution
 * would be played on another board.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "format/Direction.h"
#include "format/LevelFile.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "host/LevelListEnd.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Searches depth first below the object, not the object itself. The first child named "Note" ends
// the search, even if it has no text label, and the result is then null.
const platform::TextLabel* noteIn(const platform::SceneObject& object) {
    for (const auto& child : object.children()) {
        if (child->name() == "Note") return child->getComponent<platform::TextLabel>();
        if (const platform::TextLabel* found = noteIn(*child)) return found;
    }
    return nullptr;
}

// The name alone is not enough, since the list can hold views that are not shown.
const platform::UiView* shownWinView(const platform::World& world) {
    for (const platform::UiView* view : world.ui().views()) {
        if (view->isShown() && view->object().name() == "WinView") return view;
    }
    return nullptr;
}

struct ListCase {
    const char* name;
    int storedLevel;        // the level number in the store, from 0
    const char* levelFile;  // the shipped level played then, for its solution
    bool told;              // whether the win view says the list is done
};

// Stored numbers count from 0 and file names from 1, so 29 goes with the thirtieth file. The case
// at 28 would catch a check that is off by one.
const ListCase kListCases[] = {
    {"TheFirstLevel", 0, "01-first-steps.json", false},
    {"TheLastButOneLevel", 28, "29-last-light.json", false},
    {"TheLastLevel", 29, "30-summit.json", true},
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelListEnd : public ::testing::TestWithParam<ListCase> {};

TEST_P(LevelListEnd, TheWinViewSaysWhenTheLastLevelOfTheListIsWon) {
    const ListCase& c = GetParam();
    const testing_support::TempFolder folder;
    host::SessionOptions options;
    options.content = SKYSTACK_CONTENT_DIR;
    options.store = folder.write(
        "progress.json", "{\"Brevant_CurrentLevel\": " + std::to_string(c.storedLevel) + "}");
    host::GameSession session(options);
    host::GameDriver game(session);
    game.bootToFirstLevel();
    game.tapStart();
    EXPECT_FALSE(host::levelListFinished()) << "the list is done only once its last level is won";

    const LevelDescription level =
        readLevelFile(fs::path(SKYSTACK_CONTENT_DIR) / "levels" / c.levelFile);
    ASSERT_TRUE(level.solution.has_value());
    const auto solution = parseSwipes(*level.solution);
    ASSERT_TRUE(solution.has_value());
    for (const Direction d : *solution)
        game.playSwipe(d);
    // The win view comes some frames after the last swipe, so the note is looked up only once the
    // view is shown.
    game.runUntil([&] { return shownWinView(session.world()) != nullptr; }, "the win view");

    EXPECT_EQ(host::levelListFinished(), c.told);
    const platform::TextLabel* note = noteIn(shownWinView(session.world())->object());
    // The label has to exist in every case; where the list goes on, it is there with an empty
    // text.
    ASSERT_NE(note, nullptr) << "the win view has no Note label";
    EXPECT_EQ(note->text, c.told ? std::string(host::kLevelListEndText) : std::string());
}

INSTANTIATE_TEST_SUITE_P(ShippedList, LevelListEnd, ::testing::ValuesIn(kListCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
