/*
 * Arranges a whole screen from top to bottom: title, board with its rising notices, status, view,
 * problems and keys. The problems are wrapped first because their lines take rows away from the
 * board; placeBoard then picks the largest scale for the room that is left. If no scale fits, the
 * screen holds a message with the size needed instead. The row counts in linesAround and the rows
 * that layOutScreen steps through have to agree, or the last lines fall off the bottom.
 */
#include "terminal/TerminalScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Lines around the board: title and a blank one above it; a blank one, the status, the view
// and the keys below it; and one for each problem.
constexpr int kLinesAbove = 2;
constexpr int kLinesBelow = 4;
// The left margin without a board, and the widest margin a board is given.
constexpr int kIndent = 3;

const CellStyle kPlain;
const CellStyle kBold{std::nullopt, std::nullopt, true};
const CellStyle kProblem{platform::Color{0.95f, 0.3f, 0.3f, 1}, std::nullopt};
const CellStyle kNotice{platform::Color{1.0f, 0.85f, 0.2f, 1},
                        platform::Color{0.1f, 0.1f, 0.12f, 1}, true};
const CellStyle kDouble{platform::Color{1.0f, 0.45f, 0.85f, 1},
                        platform::Color{0.1f, 0.1f, 0.12f, 1}, true};

CellStyle dimStyle() {
    CellStyle style;
    style.dim = true;
    return style;
}

// The keys, as long as the screen allows.
std::string keysLine(int room) {
    // Ordered from longest to shortest, so the first that fits is the fullest. Where not even the
    // last fits, the line stays empty.
    for (const char* keys :
         {"arrows or WASD: swipe  Enter: tap  h: hint  u: undo  r: retry  n: skip  q: quit",
          "\u2190\u2191\u2193\u2192 swipe  Enter tap  h hint  u undo  r retry  n skip  q quit",
          "\u2190\u2191\u2193\u2192 swipe  h hint  u undo  q quit", "q: quit"}) {
        if (columnsOf(std::string(keys)) <= room) return keys;
    }
    return "";
}

// Words laid into lines of at most `width` columns; a word longer than a line (a path) goes
// on from where the line has room, and is cut where each line ends.
std::vector<std::string> wrapped(const std::string& text, int width) {
    // With a width of 5, "ab cdefgh" becomes "ab cd" and "efgh": the long word starts in the room
    // beside "ab". Both callers pass a width of at least 1.
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        const std::string joined = line.empty() ? word : line + " " + word;
        if (columnsOf(joined) <= width) {
            line = joined;
            continue;
        }
        // `line` cannot be empty here, since the word would then have fitted in the check above,
        // so no blank line is pushed.
        if (columnsOf(word) <= width) {
            lines.push_back(line);
            line = word;
            continue;
        }
        if (!line.empty()) line += " ";
        for (std::size_t i = 0; i < word.size();) {
            // Moves on by whole UTF-8 characters, so that a cut does not split one between two
            // lines.
            std::size_t next = i + 1;
            while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80)
                ++next;
            const std::string character = word.substr(i, next - i);
            if (columnsOf(line + character) > width) {
                lines.push_back(line);
                line.clear();
            }
            line += character;
            i = next;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// `problems` counts wrapped lines, not messages: two lines make 2 + 4 + 2 = 8 rows around the
// board.
int linesAround(std::size_t problems) {
    return kLinesAbove + kLinesBelow + static_cast<int>(problems);
}

// A message with more lines than the screen has rows starts at the top and is cut off at the
// bottom by the canvas.
TerminalCanvas tooSmall(const ScreenSize& screen, const ScreenSize& needed) {
    TerminalCanvas canvas(screen.columns, screen.rows);
    const std::string text = "The terminal is " + std::to_string(screen.columns) + "x" +
                             std::to_string(screen.rows) + ", too small for this board: make it " +
                             std::to_string(needed.columns) + "x" + std::to_string(needed.rows) +
                             " or larger (or the font smaller). q quits.";
    const std::vector<std::string> lines = wrapped(text, std::max(screen.columns, 1));
    const int top = std::max(0, (screen.rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i)
        canvas.putCentred(top + static_cast<int>(i), 0, screen.columns, lines[i], kBold);
    return canvas;
}

// Needs a board, so it is called only once one has been placed. It has to run after drawBoard, as
// the notices are written over the buildings; a later notice covers an earlier one in the same
// cells.
void drawNotices(TerminalCanvas& canvas, const ScreenContent& content, const BoardScale& scale,
                 int top, int left) {
    for (const RisingNotice& notice : content.notices) {
        if (notice.age < 0.0 || notice.age >= kNoticeRows * kNoticeRowSeconds) continue;
        const auto cell = cellOnScreen(*content.board, scale, top, left, notice.position);
        if (!cell) continue;
        // One row for each full kNoticeRowSeconds. With the cell at row 6 and an age of two and a
        // half such periods, risen is 2 and the notice stands at row 6 - 1 - 2 = 3.
        const int risen = static_cast<int>(std::floor(notice.age / kNoticeRowSeconds));
        // Starts on the line above the cell and rises from there, never over the title.
        const int row = std::max(cell->first - 1 - risen, 1);
        canvas.putCentred(row, cell->second, scale.cellColumns, " " + notice.message + " ",
                          notice.message == "2x" ? kDouble : kNotice);
    }
}

}  // namespace

// Adds the same two columns and surrounding lines that placeBoard takes off, so a screen of this
// size just fits the board.
ScreenSize smallestScreenFor(const Grid& grid, std::size_t problems) {
    const ScreenSize board = boardSizeAt(smallScale(), grid);
    return {board.columns + 2, board.rows + linesAround(problems)};
}

std::optional<BoardPlacement> placeBoard(const Grid& grid, ScreenSize screen,
                                         std::size_t problems) {
    // Two columns are held back, one for a margin on each side.
    const ScreenSize room{screen.columns - 2, screen.rows - linesAround(problems)};
    const BoardScale* scale = largestScaleWithin(grid, room);
    if (!scale) return std::nullopt;
    const ScreenSize board = boardSizeAt(*scale, grid);
    // Centred on a narrow screen, but at most kIndent from the left on a wide one: a board of 40
    // columns starts at column 2 on a screen of 44 and at 3 on one of 80.
    return BoardPlacement{scale, kLinesAbove,
                          std::clamp((screen.columns - board.columns) / 2, 1, kIndent)};
}

namespace {

// The problems in full, wrapped to the screen. Where the board would not fit beside all of
// them, the older ones give way first, then the end of the newest one.
std::vector<std::string> problemLines(const ScreenContent& content, ScreenSize screen) {
    // Leaves the indent and one column at the right, 76 of 80. The floor of 8 keeps the width
    // positive on a very narrow screen.
    const int width = std::max(screen.columns - kIndent - 1, 8);
    std::vector<std::vector<std::string>> each;
    for (const std::string& problem : content.problems)
        each.push_back(wrapped(problem, width));
    const auto count = [&each] {
        std::size_t lines = 0;
        for (const auto& problem : each)
            lines += problem.size();
        return lines;
    };
    const auto fits = [&](std::size_t lines) {
        // Without a board there is nothing to make room for, so any number of lines counts as
        // fitting.
        return !content.board || placeBoard(*content.board, screen, lines).has_value();
    };
    // Where the board does not fit even without problems, they are dropped, and the size that
    // tooSmall asks for then does not include them.
    if (!fits(0)) return {};
    while (each.size() > 1 && !fits(count()))
        each.erase(each.begin());
    // Only the newest is left by now. If it has 5 lines and 2 fit, three are taken off and the
    // second ends in " ..." to show the cut.
    if (!each.empty() && !fits(count())) {
        std::vector<std::string>& last = each.back();
        while (!last.empty() && !fits(last.size()))
            last.pop_back();
        if (!last.empty()) last.back() += " ...";
    }
    std::vector<std::string> lines;
    for (const auto& problem : each)
        lines.insert(lines.end(), problem.begin(), problem.end());
    return lines;
}

}  // namespace

// The number of problem lines has to be settled before the board is placed, and the board before
// the canvas is drawn, because the title shares the board's left edge.
TerminalCanvas layOutScreen(const ScreenContent& content, ScreenSize screen) {
    const std::vector<std::string> problems = problemLines(content, screen);
    std::optional<BoardPlacement> placed;
    int left = kIndent;
    if (content.board) {
        placed = placeBoard(*content.board, screen, problems.size());
        if (!placed) return tooSmall(screen, smallestScreenFor(*content.board, problems.size()));
        left = placed->left;
    }
    TerminalCanvas canvas(screen.columns, screen.rows);
    // Each part starts at the column that put returned for the one before, so an absent title lets
    // the score move up beside the name.
    int column = canvas.put(0, left, StyledLine{{"SKYSTACK", kBold}});
    if (!content.title.empty())
        column = canvas.put(0, column, StyledLine{{"   " + content.title, kPlain}});
    if (!content.score.empty())
        canvas.put(0, column, StyledLine{{"      " + content.score, kPlain}});

    int row = kLinesAbove;
    if (placed) {
        drawBoard(canvas, *content.board, *placed->scale, placed->top, left);
        drawNotices(canvas, content, *placed->scale, placed->top, left);
        // Asks for the size at the scale that was chosen, so the lines below follow the board's
        // real height.
        row += boardSizeAt(*placed->scale, *content.board).rows;
    } else {
        canvas.put(row, left, "Loading...");
        row += 1;
    }
    row += 1;
    canvas.put(row++, left, content.status);
    canvas.put(row++, left, content.view);
    for (const std::string& line : problems)
        canvas.put(row++, left, line, kProblem);
    // The keys get the columns from the left edge to the end of the screen, so the line chosen is
    // not cut off.
    canvas.put(row, left, keysLine(screen.columns - left), dimStyle());
    return canvas;
}
