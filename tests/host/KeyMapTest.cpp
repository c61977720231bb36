// The one key map of every host, and the steps the tools play.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/KeyMap.h"
#include "host/PlaySteps.h"

namespace {

using host::PlayerAction;

// One key press and the action it should name; an empty action means that the key is left alone.
// The flags after the key are Ctrl and then Alt, as the cases below use them.
struct KeyCase {
    const char* name;
    host::KeyPress press;
    std::optional<PlayerAction> action;
};

// GoogleTest finds this function through the argument's type, so it has to stay in the namespace
// of KeyCase. It makes a failure show the case's name instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyMapCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapCases, NamesTheAction) {
    EXPECT_EQ(host::actionForKey(GetParam().press), GetParam().action);
}

// W and w name the same action. Ctrl changes the answer both ways: z means undo only with it, r
// means retry only without it. Alt takes even an arrow key out of use.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapCases,
    ::testing::Values(
        KeyCase{"ArrowUp", {"ArrowUp"}, PlayerAction::SwipeUp},
        KeyCase{"W", {"w"}, PlayerAction::SwipeUp},
        KeyCase{"ShiftedW", {"W"}, PlayerAction::SwipeUp},
        KeyCase{"A", {"a"}, PlayerAction::SwipeLeft}, KeyCase{"S", {"s"}, PlayerAction::SwipeDown},
        KeyCase{"ArrowRight", {"ArrowRight"}, PlayerAction::SwipeRight},
        KeyCase{"Enter", {"Enter"}, PlayerAction::Tap}, KeyCase{"Space", {" "}, PlayerAction::Tap},
        KeyCase{"H", {"h"}, PlayerAction::Hint}, KeyCase{"U", {"u"}, PlayerAction::Undo},
        KeyCase{"Backspace", {"Backspace"}, PlayerAction::Undo},
        KeyCase{"CtrlZ", {"z", true}, PlayerAction::Undo}, KeyCase{"ZAlone", {"z"}, std::nullopt},
        KeyCase{"CtrlRIsTheBrowsers", {"r", true}, std::nullopt},
        KeyCase{"R", {"r"}, PlayerAction::Retry}, KeyCase{"N", {"n"}, PlayerAction::Skip},
        KeyCase{"M", {"m"}, PlayerAction::Mute}, KeyCase{"Q", {"q"}, PlayerAction::Quit},
        KeyCase{"L", {"l"}, PlayerAction::Share}, KeyCase{"T", {"T"}, PlayerAction::Daily},
        KeyCase{"Escape", {"Escape"}, PlayerAction::Quit},
        KeyCase{"AltArrow", {"ArrowUp", false, true}, std::nullopt},
        KeyCase{"Unbound", {"x"}, std::nullopt},
        KeyCase{"ANameOfManyLetters", {"Tab"}, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerActions, GoByTheNamesThatButtonsGiveThem) {
    // Each name must lead back to the action it came from. Names are matched exactly, which is why
    // "Undo" with a capital finds nothing below.
    for (const PlayerAction action :
         {PlayerAction::SwipeRight, PlayerAction::Tap, PlayerAction::Hint, PlayerAction::Undo,
          PlayerAction::Retry, PlayerAction::Skip, PlayerAction::Mute, PlayerAction::Quit,
          PlayerAction::Share, PlayerAction::Daily})
        EXPECT_EQ(host::actionNamed(host::nameOf(action)), action) << host::nameOf(action);
    EXPECT_EQ(host::actionNamed("undo"), PlayerAction::Undo);
    EXPECT_EQ(host::actionNamed("Undo"), std::nullopt);
}

TEST(PlaySteps, ReadSwipesAndUndosWithOrWithoutSpaces) {
    using host::PlayStep;
    // One list serves three spellings: steps parted by spaces, by commas or by nothing, with undo
    // written as a word or as Z.
    const std::vector<PlayStep> expected{PlayStep::swipe(Direction::Right),
                                         PlayStep::swipe(Direction::Down), PlayStep::undo(),
                                         PlayStep::swipe(Direction::Left)};
    EXPECT_EQ(host::parsePlaySteps("R D undo L"), expected);
    EXPECT_EQ(host::parsePlaySteps("RDZL"), expected);
    EXPECT_EQ(host::parsePlaySteps("R,D,undo,L"), expected);
    // An empty text is a valid play of no steps: the result is an empty list, not nullopt.
    EXPECT_EQ(host::parsePlaySteps(""), std::vector<PlayStep>{});

    host::PlayStepsError error;
    EXPECT_EQ(host::parsePlaySteps("R redo", &error), std::nullopt);
    // Counted from 0: R is at 0, the space at 1 and the unknown word at 2. The whole word is
    // reported, not just its first letter.
    EXPECT_EQ(error.at, 2U);
    EXPECT_EQ(error.what, "redo");
    EXPECT_EQ(host::parsePlaySteps("R 5", &error), std::nullopt);
    EXPECT_EQ(error.what, "5");
}

}  // namespace
