/*
 * Joins floors into tower tokens and cell tokens into text rows. appendFloor tells the bottom
 * floor by the string still being empty, so each tower must start with a fresh one.
 */
#include "format/Notation.h"

#include <algorithm>

void appendFloor(std::string& tower, char letter, std::int32_t level) {
    if (!tower.empty()) tower += '+';
    tower += letter ? letter : '?';
    tower += std::to_string(level);
}

std::vector<std::string> notationRows(const std::vector<std::vector<std::string>>& tokens,
                                      bool aligned) {
    std::size_t widest = 1;
    for (const auto& row : tokens) {
        for (const std::string& token : row)
            widest = std::max(widest, token.size());
    }
    std::vector<std::string> rows;
    for (const auto& row : tokens) {
        std::string line;
        for (std::size_t y = 0; y < row.size(); ++y) {
            line += row[y];
            // Aligned rows share one width across the whole board, and no blanks follow the last
            // cell.
            if (y + 1 < row.size()) line.append(aligned ? widest - row[y].size() + 1 : 1, ' ');
        }
        rows.push_back(std::move(line));
    }
    return rows;
}
