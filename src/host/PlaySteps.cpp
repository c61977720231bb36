/*
 * Reads a step text in one pass from left to right, turning each swipe letter or undo into a
 * PlayStep and giving up at the first thing that is neither.
 */
#include "host/PlaySteps.h"

#include <cctype>

namespace host {

std::optional<std::vector<PlayStep>> parsePlaySteps(std::string_view text, PlayStepsError* error) {
    constexpr std::string_view kUndoWord = "undo";
    std::vector<PlayStep> steps;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == ',') continue;
        // The whole word is tried before single letters; the jump covers three of its characters
        // and the loop's own ++i the fourth.
        if (text.substr(i, kUndoWord.size()) == kUndoWord) {
            steps.push_back(PlayStep::undo());
            i += kUndoWord.size() - 1;
            continue;
        }
        if (c == 'Z') {
            steps.push_back(PlayStep::undo());
            continue;
        }
        if (const std::optional<Direction> direction = directionOf(c)) {
            steps.push_back(PlayStep::swipe(*direction));
            continue;
        }
        // For "R jump L" the error is {2, "jump"}; a character that is no letter is reported
        // alone.
        if (error) {
            std::size_t end = i + 1;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])) &&
                   std::isalpha(static_cast<unsigned char>(c)))
                ++end;
            *error = {i, std::string(text.substr(i, end - i))};
        }
        return std::nullopt;
    }
    return steps;
}

}  // namespace host
