/*
 * Answers the editor's questions about levels, each as one JSON text. The calls that take a level
 * text share a path: refuse an oversized text, parse it, compute, then dump an object, with the
 * listed exceptions turned into an "error" object by errorAnswer. levelOfLink joins that path by
 * writing the decoded board as a level text and passing it to readLevel, so a link and a pasted
 * file get the same form of answer. No call keeps state for the next.
 */
#include "editor/EditorCalls.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"
#include "format/Palette.h"
#include "model/Level.h"
#include "model/LevelCheck.h"
#include "platform/JsonText.h"
#include "share/BoardCode.h"
#include "share/DailyBoard.h"

namespace editor {
namespace {

using Json = nlohmann::json;

std::string errorAnswer(const std::string& message) {
    // The outer braces hold one pair that starts with a string, which the JSON library reads as an
    // object and not as an array; dump escapes quotes and line breaks in the message.
    return Json{{"error", message}}.dump();
}

// A pasted text is held to the limit of a file on disk (readLevelFile's).
void refuseOversized(std::string_view text, const std::string& source) {
    // Counts bytes, not characters, and lets a text of exactly kMaxFileBytes through. It reports
    // by throwing LevelFileError, so callers have to call it inside their try.
    if (text.size() > kMaxFileBytes) {
        throw LevelFileError(source + ": the level has " + std::to_string(text.size()) +
                             " bytes; a level file has at most " + std::to_string(kMaxFileBytes));
    }
}

// "#RRGGBB", or "rgba(...)" for a colour that is not opaque: what the page paints with.
std::string cssOf(platform::Color c) {
    // Rounds to the nearest step: a channel of 0.5 gives 127.5 and so 128, where a plain cast
    // would give 127.
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    char text[48];
    if (c.a >= 1.0f) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    } else {
        std::snprintf(text, sizeof text, "rgba(%d, %d, %d, %.3f)", byte(c.r), byte(c.g), byte(c.b),
                      static_cast<double>(c.a));
    }
    return text;
}

// Works from the description alone, so readLevel can show a grid without building a model::Level.
Json rowsOfTokens(const LevelDescription& level) {
    Json rows = Json::array();
    for (const auto& row : level.rows) {
        Json tokens = Json::array();
        for (const CellSpec& cell : row)
            tokens.push_back(cellToken(cell));
        rows.push_back(std::move(tokens));
    }
    return rows;
}

// Each board of a list as rows of tokens (Level::describe writes a row as tokens between
// single spaces).
Json boardsJson(const std::vector<std::vector<std::string>>& boards) {
    Json all = Json::array();
    for (const auto& board : boards) {
        Json rows = Json::array();
        for (const std::string& row : board) {
            Json tokens = Json::array();
            // For "r1 . #" (size 6) the cuts fall at 2, 4 and 6, giving "r1", "." and "#"; start
            // then becomes 7 and the loop ends. The min turns find's npos into the end of the row,
            // which is what delivers the last token. Two spaces in a row would give an empty
            // token.
            for (std::size_t start = 0; start <= row.size();) {
                const std::size_t space = std::min(row.find(' ', start), row.size());
                tokens.push_back(row.substr(start, space - start));
                start = space + 1;
            }
            rows.push_back(std::move(tokens));
        }
        all.push_back(std::move(rows));
    }
    return all;
}

Json swipesOrNull(const std::optional<std::vector<Direction>>& swipes) {
    // Null means that there is no such list; a list without swipes gives an empty string instead,
    // and the two must stay distinct.
    return swipes ? Json(swipeString(*swipes)) : Json(nullptr);
}

}  // namespace

std::string readLevel(std::string_view text, const std::string& source) {
    try {
        refuseOversized(text, source);
        // The game's reader goes first, so a text it refuses is answered with its message before
        // the raw JSON is used.
        const LevelDescription level = parseLevelText(text, source);
        // The file's own keys as written (a colour keeps its form), the grid as cells.
        Json file = platform::parseJsonText(text);
        file["grid"] = rowsOfTokens(level);
        Json colours = Json::object();
        const std::map<char, int> marks = marksOf(level.palette);
        for (const auto& [letter, colour] : level.palette) {
            // Looked up by colour, not by letter: a shipped colour keeps its name under another
            // letter, and a colour of the level's own gets an empty name.
            const PaletteColour* shipped = findShippedColour(colour);
            colours[std::string(1, letter)] = {
                {"css", cssOf(colour)},
                {"mark", marks.at(letter)},
                {"name", shipped ? std::string(shipped->name) : std::string()}};
        }
        return Json{{"level", std::move(file)}, {"colours", std::move(colours)}}.dump();
    } catch (const LevelFileError& e) {
        return errorAnswer(e.what());
    }
}

std::string writeLevel(std::string_view text, const std::string& source) {
    try {
        refuseOversized(text, source);
        // The text is built anew from the parsed level, so whatever LevelDescription does not hold
        // is not written back.
        return Json{{"text", levelFileText(parseLevelFile(text, source))}}.dump();
    } catch (const LevelFileError& e) {
        return errorAnswer(e.what());
    }
}

std::string checkLevel(std::string_view text, const std::string& source, std::size_t maxPositions,
                       const model::ProgressReport& progress) {
    // Declared outside the try because the search below needs both. Reading the file and building
    // the model become error answers; the search and its progress callback run after the try, so
    // an exception from them goes on to the caller.
    LevelDescription description;
    model::Level level;
    try {
        refuseOversized(text, source);
        description = parseLevelFile(text, source);
        level = model::Level(description);
    } catch (const std::exception& e) {
        return errorAnswer(e.what());
    }
    // The caller's number can lower the limit on positions but not raise it above kMostPositions.
    const model::SearchLimits limits{std::min(maxPositions, model::kMostPositions), 0.0};
    const model::LevelCheck check = model::checkLevel(description, level, limits, progress);
    const model::Exploration& x = check.exploration;
    // The two optional swipe lists are dereferenced only in branches that run when they are there,
    // with canEnd() standing for shortestEnding. The dead end values wait for a complete search,
    // and until then they are null, which differs from a count of 0. par is the length of the
    // shortest ending, so "RUL" gives 3. The two board lists fall back to an empty array, so a
    // reader can loop over them without testing for null.
    Json j{{"ok", check.ok()},
           {"complete", x.complete()},
           {"canEnd", x.canEnd()},
           {"par", x.canEnd() ? Json(x.shortestEnding->size()) : Json(nullptr)},
           {"shortestEnding", swipesOrNull(x.shortestEnding)},
           {"solutionBoards", x.canEnd()
                                  ? boardsJson(model::boardsAlong(level, *x.shortestEnding, false))
                                  : Json::array()},
           {"positions", x.positions},
           {"endings", x.endings},
           {"deadEnds", x.complete() ? Json(x.deadEnds) : Json(nullptr)},
           {"wayIntoDeadEnd", x.complete() ? swipesOrNull(x.wayIntoDeadEnd) : Json(nullptr)},
           {"deadEndBoards", x.complete() && x.wayIntoDeadEnd
                                 ? boardsJson(model::boardsAlong(level, *x.wayIntoDeadEnd, false))
                                 : Json::array()},
           {"deadEndsIntended", description.deadEndsIntended},
           {"problems", check.problems},
           {"notes", check.notes}};
    // The key is present only when the search was cut short.
    if (!x.complete()) j["stopped"] = x.stopped.reason;
    return j.dump();
}

std::string boardCode(std::string_view text, const std::string& source) {
    try {
        refuseOversized(text, source);
        return Json{{"code", share::encodeBoard(parseLevelFile(text, source))}}.dump();
    } catch (const LevelFileError& e) {
        return errorAnswer(e.what());
    } catch (const std::invalid_argument& e) {
        // The source is put in front here, as this exception comes without it; LevelFileError
        // messages from refuseOversized already start with it.
        return errorAnswer(source + ": " + e.what());
    }
}

std::string levelOfLink(std::string_view link) {
    const std::optional<std::string> code = share::codeInLink(link);
    // A link without a code is no error: the empty object lets the caller tell it from a broken
    // code.
    if (!code) return Json::object().dump();
    try {
        // A bad code throws BoardCodeError and is caught below, whereas readLevel turns its own
        // LevelFileError into an answer.
        return readLevel(levelFileText(share::decodeBoard(*code)), "the link");
    } catch (const share::BoardCodeError& e) {
        return errorAnswer(std::string("the link: ") + e.what());
    }
}

std::string dailyLevel(std::string_view date) {
    const std::optional<share::Date> day = share::parseDate(date);
    if (!day) {
        return errorAnswer("\"" + std::string(date) +
                           "\" is not a date such as 2026-12-25 (from 1970 on)");
    }
    // The day comes from the caller and no clock is read here, so the caller decides which day it
    // is.
    try {
        const share::DailyBoard daily = share::dailyBoard(*day);
        return Json{{"text", levelFileText(daily.level)},
                    {"tries", daily.tries},
                    {"positions", daily.positions}}
            .dump();
    } catch (const std::exception& e) {
        return errorAnswer(e.what());
    }
}

std::string shippedColours() {
    Json all = Json::array();
    for (const PaletteColour& colour : shippedPalette()) {
        // The letter is wrapped in a string because the JSON library would store a bare char as a
        // number. The mark is the shipped colour's own, while readLevel takes its marks from
        // marksOf for the level's palette.
        all.push_back({{"letter", std::string(1, colour.letter)},
                       {"name", std::string(colour.name)},
                       {"css", cssOf(colour.color)},
                       {"mark", colour.mark}});
    }
    return all.dump();
}

}  // namespace editor
