/*
 * Keeps the screen as a row-major array of character cells and turns it into one string of escape
 * codes. Writing goes through at(), which gives null outside the screen, so put and fill can be
 * handed positions past an edge and lose just the cells that lie there. Text is cut into UTF-8
 * characters, one to a cell, and columnsOf counts in the same way, which keeps centred text and
 * chained segments aligned. Drawing changes the cells; ansi() then reads them in one pass.
 */
#include "terminal/TerminalCanvas.h"

#include <algorithm>

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. The left arrow is E2 86 90:
// E2 starts a cell and the other two belong to it.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Channels are clamped, then rounded to 0..255: 0.95 gives 242.25 + 0.5, cut to 242.
std::string colourEscape(const platform::Color& c, bool background) {
    const auto byte = [](float v) {
        return std::to_string(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
    };
    return std::string(background ? "48" : "38") + ";2;" + byte(c.r) + ";" + byte(c.g) + ";" +
           byte(c.b);
}

// Alpha is left out of the comparison because the escape carries red, green and blue alone.
bool sameColour(const std::optional<platform::Color>& a, const std::optional<platform::Color>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->r == b->r && a->g == b->g && a->b == b->b);
}

bool sameStyle(const CellStyle& a, const CellStyle& b) {
    return sameColour(a.ink, b.ink) && sameColour(a.background, b.background) && a.bold == b.bold &&
           a.dim == b.dim;
}

// The leading 0 resets the terminal's style, so bold or a colour from the run before does not leak
// in. Bold without colours becomes ESC[0;1m.
std::string styleEscape(const CellStyle& s) {
    std::string codes = "0";
    if (s.bold) codes += ";1";
    if (s.dim) codes += ";2";
    if (s.ink) codes += ";" + colourEscape(*s.ink, false);
    if (s.background) codes += ";" + colourEscape(*s.background, true);
    return "\x1b[" + codes + "m";
}

}  // namespace

int columnsOf(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuesCharacter(c); }));
}

int columnsOf(const StyledLine& line) {
    int columns = 0;
    for (const Segment& segment : line)
        columns += columnsOf(segment.text);
    return columns;
}

// Green counts most towards brightness: pure green has 0.587 and gets the dark ink, pure red has
// 0.299 and gets white.
platform::Color inkOn(const platform::Color& background) {
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luminance > 0.55f ? platform::Color{0.05f, 0.05f, 0.05f, 1} : platform::Color::white();
}

// Negative sizes become 0 before cells_ is sized from the members; cast to size_t they would ask
// for a huge array.
TerminalCanvas::TerminalCanvas(int columns, int rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

TerminalCanvas::Cell* TerminalCanvas::at(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return &cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                   static_cast<std::size_t>(column)];
}

// The column advances even while it is off the screen, so "abcde" put at column -2 shows "cde"
// from column 0.
void TerminalCanvas::put(int row, int column, const std::string& text, const CellStyle& style) {
    for (std::size_t i = 0; i < text.size(); ++column) {
        std::size_t end = i + 1;
        while (end < text.size() && continuesCharacter(text[end]))
            ++end;
        if (Cell* cell = at(row, column)) {
            // A style without a background keeps the one painted under it.
            const std::optional<platform::Color> under = cell->style.background;
            cell->glyph = text.substr(i, end - i);
            cell->style = style;
            if (!style.background) cell->style.background = under;
        }
        i = end;
    }
}

int TerminalCanvas::put(int row, int column, const StyledLine& line) {
    for (const Segment& segment : line) {
        put(row, column, segment.text, segment.style);
        column += columnsOf(segment.text);
    }
    return column;
}

// An odd spare column goes to the right: 4 characters in a width of 7 start 1 column in. Text
// wider than `width` starts at `column` and runs on past the width.
void TerminalCanvas::putCentred(int row, int column, int width, const std::string& text,
                                const CellStyle& style) {
    put(row, column + std::max(0, (width - columnsOf(text)) / 2), text, style);
}

void TerminalCanvas::fill(int row, int column, int width, const platform::Color& background) {
    for (int c = column; c < column + width; ++c) {
        if (Cell* cell = at(row, c)) cell->style.background = background;
    }
}

std::string TerminalCanvas::text(int row) const {
    std::string line;
    if (row < 0 || row >= rows_) return line;
    for (int c = 0; c < columns_; ++c)
        line += cells_[static_cast<std::size_t>(row * columns_ + c)].glyph;
    return line;
}

std::string TerminalCanvas::glyph(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return "";
    return cells_[static_cast<std::size_t>(row * columns_ + column)].glyph;
}

CellStyle TerminalCanvas::style(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    return cells_[static_cast<std::size_t>(row * columns_ + column)].style;
}

std::string TerminalCanvas::ansi() const {
    std::string out = "\x1b[H";
    for (int r = 0; r < rows_; ++r) {
        const CellStyle* current = nullptr;
        for (int c = 0; c < columns_; ++c) {
            const Cell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            // Escapes are written where the style changes, not for every cell. `current` starts as
            // null in each row because the row before ended with a reset.
            if (!current || !sameStyle(*current, cell.style)) {
                out += styleEscape(cell.style);
                current = &cell.style;
            }
            out += cell.glyph;
        }
        out += "\x1b[0m";
        // The last column written leaves the cursor waiting at the edge: no newline after the
        // last row, so the screen never scrolls.
        if (r + 1 < rows_) out += "\r\n";
    }
    return out;
}
