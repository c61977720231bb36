/*
 * Checks the terminal picture of a board without a terminal: boards are built from short text
 * rows, laid out or drawn on a canvas, and the canvas is read back as text, glyphs and styles.
 * Most expectations about position come from `placeBoard`, asked with the same board and screen
 * size as the layout, so the two must agree. The cases sit close to the sizes where the result
 * changes: a smaller scale, a warning that gives way, or no room for the board at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/BoardHarness.h"
#include "terminal/TerminalBoardView.h"
#include "terminal/TerminalScreen.h"

namespace {

using ::testing::HasSubstr;
using testing_support::BoardHarness;

const std::vector<std::string> kThreeByThree{". . .", "r1 . r1", ". . ."};
const std::vector<std::string> kSevenBySeven{"r1 . . . . . .", ". . . . . . .", ". . . b1 . . .",
                                             ". . . . . . .",  ". . . . . . .", ". . . . . . .",
                                             ". . . . . . r1"};

// `rows` points at one of the boards above, so these must outlive the table.
struct FitCase {
    const char* name;
    const std::vector<std::string>* rows;
    ScreenSize screen;
    const char* scale;  // nullptr: too small
};

// The same 7 x 7 board steps down as the screen shrinks: medium, then small, then nothing. 28x12
// is one column and one row short of the 29x13 that the message asks for.
const FitCase kFitCases[] = {
    {"ASmallBoardIn80x24", &kThreeByThree, {80, 24}, "large"},
    {"SevenBySevenIn80x24", &kSevenBySeven, {80, 24}, "medium"},
    {"SevenBySevenIn60x20", &kSevenBySeven, {60, 20}, "medium"},
    {"SevenBySevenIn36x15", &kSevenBySeven, {36, 15}, "small"},
    {"SevenBySevenIn28x12", &kSevenBySeven, {28, 12}, nullptr},
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

// Both the layout and the placement are asked about the same screen. The message for a screen that
// is too small is spelled out with its sizes, so another case without a scale would need its own
// text.
TEST_P(ScreenFit, TheBoardTakesTheLargestScaleThatFitsOrTheScreenAsksForMore) {
    const FitCase& c = GetParam();
    BoardHarness board(*c.rows);
    ScreenContent content;
    content.title = "Level 30 \u00b7 Summit";
    content.board = board.grid;
    content.view = {{"Press Enter to start", {}}};
    const TerminalCanvas screen = layOutScreen(content, c.screen);
    ASSERT_EQ(screen.columns(), c.screen.columns);
    ASSERT_EQ(screen.rows(), c.screen.rows);
    const auto placed = placeBoard(*board.grid, c.screen, 0);
    std::string all;
    for (int row = 0; row < screen.rows(); ++row)
        all += screen.text(row) + "\n";
    if (!c.scale) {
        EXPECT_FALSE(placed.has_value());
        // The message is longer than the 28 columns and gets wrapped. Splitting at white space and
        // joining with single spaces makes the search independent of where the lines break.
        std::string words;  // the message's lines as one
        std::istringstream split(all);
        for (std::string word; split >> word;)
            words += (words.empty() ? "" : " ") + word;
        EXPECT_THAT(words, HasSubstr("The terminal is 28x12, too small for this board: make it "
                                     "29x13 or larger"))
            << all;
        return;
    }
    ASSERT_TRUE(placed.has_value());
    EXPECT_STREQ(placed->scale->name, c.scale);
    // The header stays on the first line and every line below the board is shown.
    EXPECT_THAT(screen.text(0), HasSubstr("SKYSTACK   Level 30 \u00b7 Summit")) << all;
    EXPECT_THAT(all, HasSubstr("Press Enter to start")) << all;
    EXPECT_THAT(all, HasSubstr("quit")) << all;
}

// gtest finds this by the argument's type and names the case in its output instead of dumping its
// bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

// gtest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(TerminalScreen, ScreenFit, ::testing::ValuesIn(kFitCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TerminalScreen, EveryFloorOfATowerCarriesItsOwnColourAndMark) {
    BoardHarness board({"r1+b1+r1 . g1"});
    TerminalCanvas canvas(40, 4);
    drawBoard(canvas, *board.grid, largeScale(), 0, 0);
    // The floors' line below the level: one mark per floor, centred in the 7 columns.
    const int row = 1;
    // Three marks centred in 7 columns leave (7 - 3) / 2 = 2 before them. Cells are 8 columns
    // apart, gap included, so the third one starts at column 16 and its single mark stands (7 - 1)
    // / 2 = 3 further on, at 19.
    const int first = 2;
    std::vector<std::string> marks;
    for (int i = 0; i < 3; ++i) {
        const CellStyle style = canvas.style(row, first + i);
        ASSERT_TRUE(style.background.has_value()) << i;
        marks.push_back(canvas.glyph(row, first + i));
        // The middle floor is the blue one. Red and blue are enough to tell the two expected
        // colours apart, so green is not compared.
        const platform::Color expected =
            i == 1 ? platform::Color{0, 0, 1, 1} : platform::Color{1, 0, 0, 1};
        EXPECT_NEAR(style.background->r, expected.r, 0.01f) << i;
        EXPECT_NEAR(style.background->b, expected.b, 0.01f) << i;
    }
    EXPECT_EQ(marks[0], marks[2]);
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_NE(marks[0], markSymbol(0));
    // Each colour has a mark of its own: the lone green building shows another.
    EXPECT_NE(canvas.glyph(1, 2 * 8 + 3), marks[0]);
    EXPECT_NE(canvas.glyph(1, 2 * 8 + 3), marks[1]);
}

// The notice starts in the row just above the cell, is one row higher at 0.6 and another at 1.2,
// and has gone by 1.6. The placement is worked out once, so the test also relies on the board
// staying put while the notice ages.
TEST(TerminalScreen, ANoticeRisesAboveTheCellOfItsLanding) {
    BoardHarness board(kThreeByThree);
    const Building* landed = board.buildingAt({1, 2});
    ASSERT_NE(landed, nullptr);
    ScreenContent content;
    content.board = board.grid;
    const auto placed = placeBoard(*board.grid, {80, 24}, 0);
    ASSERT_TRUE(placed.has_value());
    // The building is at row 1, column 2; each step to the next cell is the cell's size plus the
    // gap.
    const int cellTop = placed->top + 1 * (placed->scale->cellRows + placed->scale->gapRows);
    const int cellLeft =
        placed->left + 2 * (placed->scale->cellColumns + placed->scale->gapColumns);
    struct Moment {
        double age;
        std::optional<int> row;  // none: gone
    };
    for (const Moment& m : {Moment{0.0, cellTop - 1}, Moment{0.6, cellTop - 2},
                            Moment{1.2, cellTop - 3}, Moment{1.6, std::nullopt}}) {
        SCOPED_TRACE(m.age);
        content.notices = {{landed->transform().position(), "+100", m.age}};
        const TerminalCanvas screen = layOutScreen(content, {80, 24});
        // Starts below the header line. Every row in the range is checked, so a copy of the notice
        // left behind in another of them fails too.
        for (int row = 1; row < placed->top + 9; ++row) {
            // `find` gives a byte offset, which equals the column as long as only single-byte
            // characters come before it.
            const auto at = screen.text(row).find("+100");
            if (m.row && row == *m.row) {
                ASSERT_NE(at, std::string::npos) << "row " << row;
                // Over the cell, not over the first column.
                EXPECT_GE(static_cast<int>(at), cellLeft - 1);
                EXPECT_LE(static_cast<int>(at), cellLeft + 3);
            } else {
                EXPECT_EQ(at, std::string::npos) << "row " << row;
            }
        }
    }
}

// A warning is shown whole, wrapped to the screen, a long path cut where the line ends; where
// the board needs the room, older warnings give way first, and the board always shows.
TEST(TerminalScreen, WarningsShowInFullAsFarAsTheBoardLeavesRoom) {
    BoardHarness board(kSevenBySeven);
    // 13 + 90 + 14 = 117 characters without a space, so the path cannot fit on a line of 80 and
    // has to be cut inside.
    const std::string path = "/home/player/" + std::string(90, 'p') + "/progress.json";
    const std::string older = "an older warning that the newest pushes away";
    // With the path in it twice this comes to 330 characters, at least five lines of 80.
    const std::string newest = "the store " + path + " is not valid JSON; it is kept as " + path +
                               ".corrupt-20261225T120000Z and the store starts empty";
    ScreenContent content;
    content.board = board.grid;
    content.problems = {older, newest};
    struct Case {
        ScreenSize screen;
        bool olderShown;
        bool newestWhole;
    };
    // At 19 rows both warnings fit, at 18 the older one gives way, and at 16 the newest loses its
    // end as well.
    for (const Case c :
         {Case{{80, 19}, true, true}, Case{{80, 18}, false, true}, Case{{80, 16}, false, false}}) {
        SCOPED_TRACE(c.screen.rows);
        const TerminalCanvas screen = layOutScreen(content, c.screen);
        std::string shown;
        for (int row = 0; row < c.screen.rows; ++row) {
            const std::string line = screen.text(row);
            EXPECT_LE(columnsOf(line), c.screen.columns) << line;
            // Lines are joined with nothing between them, so a text cut in the middle of a word
            // can still be found.
            shown += line;
        }
        EXPECT_THAT(shown, ::testing::Not(HasSubstr("too small"))) << "the board shows";
        EXPECT_THAT(shown, HasSubstr("quit"));
        // The phrases looked for here are the ends of the two warnings, so finding one stands for
        // the warning being shown to its end. The beginning of the newest is expected at all three
        // heights.
        EXPECT_EQ(shown.find("pushes away") != std::string::npos, c.olderShown);
        EXPECT_EQ(shown.find("store starts empty") != std::string::npos, c.newestWhole);
        EXPECT_THAT(shown, HasSubstr("the store /home/player/ppp"));
    }
}

}  // namespace
