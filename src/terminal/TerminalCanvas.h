#pragma once

// A terminal screen's worth of character cells, drawn into and then written out at once:
// every line exactly as wide as the terminal, so nothing wraps or scrolls, and whatever is
// put past an edge is cut off there.
//
//   TerminalCanvas canvas(80, 24);
//   canvas.put(0, 3, "SKYSTACK", boldStyle);
//   terminal.draw(canvas.ansi());

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

struct CellStyle {
    std::optional<platform::Color> ink;         // none: the terminal's own
    std::optional<platform::Color> background;  // none: the terminal's own
    bool bold = false;
    bool dim = false;
};

// A line of text in parts of their own styles.
struct Segment {
    std::string text;
    CellStyle style;
};
using StyledLine = std::vector<Segment>;

class TerminalCanvas {
public:
    TerminalCanvas(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // Writes `text` (UTF-8; every character one column wide) from that cell to the right.
    void put(int row, int column, const std::string& text, const CellStyle& style = {});
    // `text` centred within the `width` columns that start at `column`.
    void putCentred(int row, int column, int width, const std::string& text,
                    const CellStyle& style = {});
    // The segments one after another from that cell; returns the column after the last.
    int put(int row, int column, const StyledLine& line);
    // Paints `width` cells of a row in a background colour, keeping their text.
    void fill(int row, int column, int width, const platform::Color& background);

    // The characters of a row, without styles, and the style of one cell: what was drawn,
    // read back.
    std::string text(int row) const;
    std::string glyph(int row, int column) const;
    CellStyle style(int row, int column) const;
    // The whole screen for the terminal: from the top left corner, each row cleared to its
    // end, styles as 24-bit colour escapes.
    std::string ansi() const;

private:
    struct Cell {
        std::string glyph = " ";
        CellStyle style;
    };
    Cell* at(int row, int column);

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
};

// The number of columns `text` takes: its UTF-8 characters.
int columnsOf(const std::string& text);
int columnsOf(const StyledLine& line);
// Ink that reads on `background`: near black on light colours, white on dark ones.
platform::Color inkOn(const platform::Color& background);
