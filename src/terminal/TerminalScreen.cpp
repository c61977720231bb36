#include "terminal/TerminalScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Lines around the board: title and a blank one above it; a blank one, the status, the view
// and the keys below it; and one for each problem.
constexpr int kLinesAbove = 2;
constexpr int kLinesBelow = 4;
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
    for (const char* keys :
         {"arrows or WASD: swipe  Enter: tap  h: hint  u: undo  r: retry  n: skip  q: quit",
          "\u2190\u2191\u2193\u2192 swipe  Enter tap  h hint  u undo  r retry  n skip  q quit",
          "\u2190\u2191\u2193\u2192 swipe  h hint  u undo  q quit", "q: quit"}) {
        if (columnsOf(std::string(keys)) <= room) return keys;
    }
    return "";
}

// Words laid into lines of at most `width` columns.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && columnsOf(line) + 1 + columnsOf(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int linesAround(std::size_t problems) {
    return kLinesAbove + kLinesBelow + static_cast<int>(problems);
}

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

void drawNotices(TerminalCanvas& canvas, const ScreenContent& content, const BoardScale& scale,
                 int top, int left) {
    for (const RisingNotice& notice : content.notices) {
        if (notice.age < 0.0 || notice.age >= kNoticeRows * kNoticeRowSeconds) continue;
        const auto cell = cellOnScreen(*content.board, scale, top, left, notice.position);
        if (!cell) continue;
        const int risen = static_cast<int>(std::floor(notice.age / kNoticeRowSeconds));
        // Starts on the line above the cell and rises from there, never over the title.
        const int row = std::max(cell->first - 1 - risen, 1);
        canvas.putCentred(row, cell->second, scale.cellColumns, " " + notice.message + " ",
                          notice.message == "2x" ? kDouble : kNotice);
    }
}

}  // namespace

ScreenSize smallestScreenFor(const Grid& grid, std::size_t problems) {
    const ScreenSize board = boardSizeAt(smallScale(), grid);
    return {board.columns + 2, board.rows + linesAround(problems)};
}

std::optional<BoardPlacement> placeBoard(const Grid& grid, ScreenSize screen,
                                         std::size_t problems) {
    const ScreenSize room{screen.columns - 2, screen.rows - linesAround(problems)};
    const BoardScale* scale = largestScaleWithin(grid, room);
    if (!scale) return std::nullopt;
    const ScreenSize board = boardSizeAt(*scale, grid);
    return BoardPlacement{scale, kLinesAbove,
                          std::clamp((screen.columns - board.columns) / 2, 1, kIndent)};
}

TerminalCanvas layOutScreen(const ScreenContent& content, ScreenSize screen) {
    std::optional<BoardPlacement> placed;
    int left = kIndent;
    if (content.board) {
        placed = placeBoard(*content.board, screen, content.problems.size());
        if (!placed)
            return tooSmall(screen, smallestScreenFor(*content.board, content.problems.size()));
        left = placed->left;
    }
    TerminalCanvas canvas(screen.columns, screen.rows);
    int column = canvas.put(0, left, StyledLine{{"SKYSTACK", kBold}});
    if (!content.title.empty())
        column = canvas.put(0, column, StyledLine{{"   " + content.title, kPlain}});
    if (!content.score.empty())
        canvas.put(0, column, StyledLine{{"      " + content.score, kPlain}});

    int row = kLinesAbove;
    if (placed) {
        drawBoard(canvas, *content.board, *placed->scale, placed->top, left);
        drawNotices(canvas, content, *placed->scale, placed->top, left);
        row += boardSizeAt(*placed->scale, *content.board).rows;
    } else {
        canvas.put(row, left, "Loading...");
        row += 1;
    }
    row += 1;
    canvas.put(row++, left, content.status);
    canvas.put(row++, left, content.view);
    for (const std::string& problem : content.problems)
        canvas.put(row++, left, problem, kProblem);
    canvas.put(row, left, keysLine(screen.columns - left), dimStyle());
    return canvas;
}
