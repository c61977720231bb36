/*
 * Runs the calls behind the level editor and holds their answers against other sources: the output
 * of the skystack command, the shipped level files, the daily board's own function and literals
 * written here. The calls answer with JSON text, so a test parses the answer first; a refused
 * level or date comes back as a message under "error". Several tests use readLevel as the
 * yardstick, because its "level" value lets two texts be compared whatever their layout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "editor/EditorCalls.h"
#include "format/LevelFileWriter.h"
#include "share/DailyBoard.h"
#include "support/RunProcess.h"
#include "support/ShippedLevels.h"

namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up later,
// in what the test makes of the text.
std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level format guide's draft: two colours, par 3, six dead ends one swipe away.
const std::string kCheckers = R"({"name": "Checkers", "palette": {"r": "#CE3B2A", "b": "#2A52B0"},
    "grid": ["r1 .  b1 .", ".  .  .  .", "b1 .  .  r1"]})";

// The editor's check says what `skystack check --json` says of the same file, and gives the
// boards along the shortest ending and into a dead end.
TEST(EditorCalls, ChecksALevelAsTheCheckCommandDoes) {
    const TempFolder folder;
    // Each name serves as the label in the answers, the trace and the name of the temporary file.
    std::vector<std::pair<std::string, std::string>> levels{{"checkers", kCheckers}};
    for (const char* name : {"15-thin-ice.json", "24-house-of-cards.json", "10-market-square.json"})
        levels.emplace_back(name,
                            textOf(std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels" / name));
    for (const auto& [name, text] : levels) {
        SCOPED_TRACE(name);
        const auto file = folder.write(name + ".json", text);
        // The quotes keep a path with spaces in it one argument.
        const auto run = runSkystack("check --json '" + file.string() + "'");
        // The command answers with an array; one file was given, so its entry is the first.
        const Json cli = Json::parse(run.out).at(0);
        const Json mine = Json::parse(editor::checkLevel(text, name, 2'000'000));
        // A key that the command leaves out counts as null here, so the editor must then answer
        // null. The editor must have every key in the list, or at() throws.
        for (const char* key : {"ok", "complete", "canEnd", "par", "shortestEnding", "positions",
                                "endings", "deadEnds", "wayIntoDeadEnd", "problems"})
            EXPECT_EQ(mine.at(key), cli.value(key, Json())) << key;

        // The boards include the start, so a par of 3 gives four of them: the start and one after
        // each swipe.
        const Json& solution = mine.at("solutionBoards");
        ASSERT_EQ(solution.size(), cli.at("par").get<std::size_t>() + 1);
        const Json start = Json::parse(editor::readLevel(text, name)).at("level").at("grid");
        EXPECT_EQ(solution.front(), start);
        if (cli.contains("deadEnd")) {
            // The command gives the dead end as one string per row and the editor as lists of
            // cells, so the cells are joined with single spaces first: "r1" and "." become "r1 .".
            Json lastRows = Json::array();
            for (const Json& row : mine.at("deadEndBoards").back()) {
                std::string line;
                for (const Json& token : row)
                    line += (line.empty() ? "" : " ") + token.get<std::string>();
                lastRows.push_back(line);
            }
            EXPECT_EQ(lastRows, cli.at("deadEnd"));
            // The way in has one letter per swipe, so two swipes make three boards, the start
            // included.
            EXPECT_EQ(mine.at("deadEndBoards").size(),
                      cli.at("wayIntoDeadEnd").get<std::string>().size() + 1);
        } else {
            EXPECT_TRUE(mine.at("deadEndBoards").empty());
        }
    }
}

TEST(EditorCalls, ASearchCutShortClaimsNoDeadEnds) {
    // Five positions are too few to finish this board. The count of dead ends is then null and not
    // 0, since the positions left unsearched may hold some, and the level does not pass as ok.
    const Json cut = Json::parse(editor::checkLevel(kCheckers, "draft", 5));
    EXPECT_FALSE(cut.at("complete"));
    EXPECT_FALSE(cut.at("ok"));
    EXPECT_TRUE(cut.at("deadEnds").is_null());
    EXPECT_TRUE(cut.at("deadEndBoards").empty());
    EXPECT_THAT(cut.at("stopped").get<std::string>(), HasSubstr("limit of 5 positions"));
}

// The grid's lines of a level file's text.
std::string gridLines(const std::string& text) {
    // Cuts from the indented key to the first closing bracket after it. A palette colour written
    // as an array earlier in the file does not end the cut, and no cell contains a bracket. Text
    // without the indented key makes substr throw.
    const std::size_t start = text.find("  \"grid\"");
    return text.substr(start, text.find(']', start) - start);
}

// Every shipped level comes back from the writer as the same level, its grid's lines as the
// file has them (the writer puts the other keys and the palette's letters in its own order).
TEST(EditorCalls, WritesEveryShippedLevelBackAsItsFile) {
    for (const auto& file : testing_support::shippedLevels()) {
        SCOPED_TRACE(file.string());
        const std::string text = textOf(file);
        const Json written = Json::parse(editor::writeLevel(text, file.filename().string()));
        // Stops here with the whole answer printed if the writer refused the level; at("text")
        // would throw without showing why.
        ASSERT_TRUE(written.contains("text")) << written;
        const std::string again = written.at("text").get<std::string>();
        EXPECT_EQ(gridLines(again), gridLines(text));
        EXPECT_EQ(Json::parse(editor::readLevel(again, "again")).at("level"),
                  Json::parse(editor::readLevel(text, "shipped")).at("level"));
    }
}

TEST(EditorCalls, ReadsTheGridAsCellsAndNamesEachColour) {
    const Json read = Json::parse(editor::readLevel(
        R"({"palette": {"r": "#CE3B2A", "q": [0.5, 0.5, 0.5, 0.5]},
            "grid": ["r01+q2  # .", ".  .  ."]})",
        "draft"));
    // Cells come back in one spelling: the leading zero of "r01" is gone, and the extra spaces
    // between cells leave no trace.
    EXPECT_EQ(read.at("level").at("grid"),
              Json::parse(R"([["r1+q2", "#", "."], [".", ".", "."]])"));
    EXPECT_EQ(read.at("level").at("palette").at("q"), Json::parse("[0.5, 0.5, 0.5, 0.5]"));
    // A shipped colour is known by its value, not by its letter, and brings its own mark and name.
    EXPECT_EQ(read.at("colours").at("r"),
              Json::parse(R"({"css": "#CE3B2A", "mark": 5, "name": "red"})"));
    // Another colour takes the first mark that the level's shipped colours leave.
    EXPECT_EQ(read.at("colours").at("q"),
              Json::parse(R"j({"css": "rgba(128, 128, 128, 0.500)", "mark": 1, "name": ""})j"));
}

// A board being drawn may have no building yet; it reads, but it cannot be checked, saved or
// linked.
TEST(EditorCalls, AnEmptyBoardReadsButIsNoLevel) {
    const std::string empty = R"({"palette": {"r": "#CE3B2A"}, "grid": [". .", ". #"]})";
    EXPECT_TRUE(Json::parse(editor::readLevel(empty, "draft")).contains("level"));
    // All three must give the same message, each starting with the label that was passed in.
    for (const std::string& answer :
         {editor::checkLevel(empty, "draft", 100), editor::writeLevel(empty, "draft"),
          editor::boardCode(empty, "draft")}) {
        EXPECT_EQ(Json::parse(answer).at("error"),
                  "draft: \"grid\": the level has no building; place at least one, such as \"r1\"");
    }
}

TEST(EditorCalls, ABadFileIsRefusedWithItsPlace) {
    // Rows, columns and lines count from 1. In the JSON case the second line's column 16 is the
    // closing bracket, where a value had to follow the comma. The last case is one byte over
    // 1048576 and holds nothing but spaces, yet the answer speaks of its size and not of its JSON.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {R"({"palette": {"r": "#CE3B2A"}, "grid": ["r1 .", ". x1"]})",
         R"(the pasted level: grid row 2, column 2 ("x1"): the palette has no letter "x")"},
        {R"({"palette": {"r": "#CE3B2A"}, "grid": ["r1 .", "."]})",
         "the pasted level: grid row 2: the row has 1 cells but row 1 has 2"},
        {"{\"palette\": {\"r\": \"#CE3B2A\"},\n \"grid\": [\"r1\",]}",
         "the pasted level: not valid JSON at line 2, column 16"},
        {R"({"palette": {"r": "#CE3B2A"}, "grid": ["r1"], "colour": 1})",
         R"(the pasted level: "colour": unknown key)"},
        {std::string((1 << 20) + 1, ' '), "the pasted level: the level has 1048577 bytes"},
    };
    for (const auto& c : cases) {
        for (const std::string& answer : {editor::readLevel(c.text, "the pasted level"),
                                          editor::writeLevel(c.text, "the pasted level"),
                                          editor::checkLevel(c.text, "the pasted level", 100)}) {
            EXPECT_THAT(Json::parse(answer).at("error").get<std::string>(), HasSubstr(c.says));
        }
    }
}

// The link's code is the board's: its link reads back as the same level.
TEST(EditorCalls, GivesTheBoardsCodeForALinkAndReadsItBack) {
    const std::string text =
        textOf(std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels" / "15-thin-ice.json");
    const std::string code =
        Json::parse(editor::boardCode(text, "thin ice")).at("code").get<std::string>();
    const Json shipped = Json::parse(editor::readLevel(text, "shipped"));
    // A whole link, its fragment alone and the bare code must all be understood.
    for (const std::string& link :
         {"https://example.org/skystack/index.html#b=" + code, "#b=" + code, code}) {
        EXPECT_EQ(Json::parse(editor::levelOfLink(link)), shipped) << link;
    }
    // A link without a board is no error: the answer is an empty object.
    EXPECT_EQ(Json::parse(editor::levelOfLink("https://example.org/skystack/")), Json::object());
    std::string changed = code;
    // Picks a letter that differs from the last one, so the code really changes whatever it ends
    // in. The altered code must be refused and not read as some other board.
    changed.back() = changed.back() == 'A' ? 'B' : 'A';
    EXPECT_THAT(Json::parse(editor::levelOfLink("#b=" + changed)).at("error").get<std::string>(),
                ::testing::StartsWith("the link: "));
}

// The game's page has its daily board made here: the very file `skystack daily` writes.
TEST(EditorCalls, MakesTheDailyBoardOfADate) {
    const Json answer = Json::parse(editor::dailyLevel("2026-12-25"));
    EXPECT_EQ(answer.at("text"), levelFileText(share::dailyBoard({2026, 12, 25}).level));
    EXPECT_GE(answer.at("tries").get<int>(), 1);
    // This date has the right form but is not in the calendar, so checking the shape alone would
    // let it through.
    EXPECT_THAT(Json::parse(editor::dailyLevel("2026-02-30")).at("error").get<std::string>(),
                ::testing::HasSubstr("is not a date such as 2026-12-25"));
}

TEST(EditorCalls, OffersTheGamesOwnColours) {
    const Json colours = Json::parse(editor::shippedColours());
    // Stops before at(0) if the list does not have its seven colours.
    ASSERT_EQ(colours.size(), 7u);
    EXPECT_EQ(colours.at(0), Json::parse(R"({"letter": "y", "name": "yellow", "css": "#FFE342",
                                             "mark": 1})"));
}

}  // namespace
