// Boards outside the level list, as a player meets them on the game shell: a board from a
// link played to its win, the daily board with its best kept per date, Share on the win
// view, and codes that are no board's refused with a warning while the game starts as
// usual. Through all of it the player's progress (level number, total score, the list's
// bests) stays as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"
#include "host/DailySource.h"
#include "host/PlayerAction.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "share/BoardCode.h"
#include "share/DailyBoard.h"
#include "support/ShellGame.h"
#include "support/ShippedLevels.h"
#include "support/TempFolder.h"

namespace {

using host::PlayerAction;
using testing_support::ShellGame;
using testing_support::TempFolder;

// A player on the fifth level, with a score and a best of the list's kept.
const nlohmann::json kProgress{{"Brevant_CurrentLevel", 4},
                               {"Brevant_TotalScore", 1234},
                               {"Skystack_Best_05-a-rock-in-the-road", 3}};

// A player's folder, stored progress and shell options. Members are set up in order, so the folder
// must stay above the store written into it. The option functions keep a pointer to this object,
// so the player has to outlive the game; the tests declare it first.
struct Player {
    TempFolder folder;
    std::filesystem::path store = folder.write("progress.json", kProgress.dump());
    std::vector<std::string> links;  // what the shell handed to the host's Share

    // Returns a function that fills in the shell's options. Without a board the game starts on the
    // list. The day is fixed, so the daily board is the same one on every run.
    std::function<void(host::ShellOptions&)> options(std::optional<std::string> board = {}) {
        return [this, board](host::ShellOptions& o) {
            o.session.store = store;
            o.board = board;
            o.sharing.linkBase = "https://example.org/skystack/";
            o.sharing.share = [this](const std::string& link) { links.push_back(link); };
            o.sharing.today = [] { return share::Date{2026, 12, 25}; };
        };
    }
    // The stored progress, as the file holds it.
    nlohmann::json stored() const {
        return nlohmann::json::parse(testing_support::readFile(store));
    }
};

// The index counts from 0: shipped(29) is the thirtieth level, and shipped(4) is the one the
// stored level number 4 stands for.
LevelDescription shipped(std::size_t index) {
    return readLevelFile(testing_support::shippedLevels()[index]);
}

void playSolution(ShellGame& game, const std::string& swipes) {
    for (const char swipe : swipes) {
        // Any letter other than R, L and U is played as a swipe down, so the text may hold swipes
        // only, with no spaces and no undo.
        game.perform(swipe == 'R'   ? PlayerAction::SwipeRight
                     : swipe == 'L' ? PlayerAction::SwipeLeft
                     : swipe == 'U' ? PlayerAction::SwipeUp
                                    : PlayerAction::SwipeDown);
    }
}

// The text of a view's object (a label, or a button's label), as the views hold it. The texts
// the shell writes over the views' own are checked to be drawable: no character of them drawn
// as the font's "?".
std::string label(ShellGame& game, const std::string& view, const std::string& object) {
    // Baked on the first call and kept for the later ones, as every label read goes through here.
    static const render::FontAtlas font =
        render::FontAtlas::bakeFile(render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR));
    for (platform::UiView* shown : game.world.ui().views()) {
        if (shown->object().name() != view) continue;
        // The name may be a button's, so the text is looked for in its children too. A missing
        // view, object or label gives an empty text, which no expected label equals.
        platform::SceneObject* found = shown->object().findInTree(object);
        const auto* text = found ? found->getComponentInChildren<platform::TextLabel>() : nullptr;
        if (!text) return "";
        // The font answers with its "?" glyph for a character it lacks, so comparing the two
        // addresses shows the gap. A real question mark is let through first, because it shares
        // that glyph rightly.
        for (const char32_t c : render::FontAtlas::decodeUtf8(text->text))
            EXPECT_TRUE(c == U'?' || &font.glyph(c) != &font.glyph(U'?'))
                << "U+" << std::hex << static_cast<std::uint32_t>(c) << " of \"" << text->text
                << "\" is not in the font";
        return text->text;
    }
    return "";
}

TEST(SharedBoards, ABoardFromALinkPlaysToItsWinAndTheProgressStaysAsItWas) {
    Player player;
    // The last level of the list, far from the player's fifth, so its name shows which of the two
    // boards is up.
    const LevelDescription summit = shipped(29);
    const std::string link = share::boardLink("https://example.org/", share::encodeBoard(summit));
    ShellGame game(std::nullopt, false, player.options(link));

    // The link's board stands on the start view in place of the player's fifth level.
    auto s = game.state();
    EXPECT_EQ(s["board"], "link");
    EXPECT_EQ(s["levelName"], "Summit");
    EXPECT_EQ(s["par"], 12);
    game.tap("StartButton");
    EXPECT_EQ(label(game, "InGameView", "LevelTitle"), "Shared board \u00b7 Summit");
    playSolution(game, *summit.solution);
    ASSERT_EQ(game.view(), "WinView");
    EXPECT_EQ(game.state()["stars"], 3);
    EXPECT_EQ(label(game, "WinView", "Title"), "Board complete!");
    EXPECT_EQ(label(game, "WinView", "NextLevelButton"), "To the levels");
    // Compares the whole file. Summit is a level of the list too, yet winning it from a link adds
    // no best, moves no level number and changes no score.
    EXPECT_EQ(player.stored(), kProgress) << "a board outside the list writes no progress";

    // Its win view's button goes on to the player's own level, which counts as ever.
    game.tap("NextLevelButton");
    s = game.state();
    EXPECT_EQ(s["view"], "InGameView");
    EXPECT_EQ(s["board"], "list");
    // The store still holds 4, counted from 0, which the game shows as level 5.
    EXPECT_EQ(s["level"], 5);
    EXPECT_EQ(s["levelName"], "A rock in the road");
    EXPECT_EQ(label(game, "InGameView", "LevelTitle"), "Level 5 \u00b7 A rock in the road");
    playSolution(game, *shipped(4).solution);
    ASSERT_EQ(game.view(), "WinView");
    EXPECT_EQ(label(game, "WinView", "Title"), "Level complete!");
    // The stored number goes from 4 to 5, so the detour over the link did not stop the list from
    // counting.
    EXPECT_EQ(player.stored()["Brevant_CurrentLevel"], 5);
}

TEST(SharedBoards, ARetryPlaysTheBoardAgainAndASkipLeavesItWithoutCountingIt) {
    Player player;
    const LevelDescription summit = shipped(29);
    // The bare code this time, without a link around it; the option takes either.
    ShellGame game(std::nullopt, false, player.options(share::encodeBoard(summit)));
    game.tap("StartButton");
    // A swipe first, so that the retry has a count to clear: the swipes read 0 afterwards while
    // the board is still the link's.
    game.perform(PlayerAction::SwipeDown);
    game.perform(PlayerAction::Retry);
    EXPECT_EQ(game.state()["board"], "link");
    EXPECT_EQ(game.state()["swipes"], 0);
    game.perform(PlayerAction::Skip);
    const auto s = game.state();
    EXPECT_EQ(s["board"], "list");
    // The skip lands on the player's own level, not on the one after it.
    EXPECT_EQ(s["level"], 5);
    EXPECT_EQ(player.stored(), kProgress);
}

TEST(SharedBoards, TheDailyBoardPlaysFromTheStartViewAndKeepsItsBestForItsDate) {
    Player player;
    ShellGame game(std::nullopt, false, player.options());
    // The same day always gives the same board, so the test can make its own copy to compare with
    // the game's and to take the solution from.
    const LevelDescription daily = share::dailyBoard({2026, 12, 25}).level;
    game.tap("DailyButton");
    auto s = game.state();
    EXPECT_EQ(s["view"], "InGameView") << "the daily board starts at once";
    EXPECT_EQ(s["board"], "daily");
    EXPECT_EQ(s["levelName"], "Daily 2026-12-25");
    EXPECT_EQ(s["par"], *daily.par);
    EXPECT_EQ(label(game, "InGameView", "LevelTitle"), "Daily board \u00b7 2026-12-25");
    // Its buildings stand where the generator put them.
    std::size_t buildings = 0;
    // Adds one for each building cell, as the comparison turns into 0 or 1; what is compared below
    // is the number of buildings.
    for (const auto& row : daily.rows)
        for (const CellSpec& cell : row)
            buildings += cell.kind == CellSpec::Kind::Building;
    EXPECT_EQ(s["buildings"].size(), buildings);

    playSolution(game, *daily.solution);
    ASSERT_EQ(game.view(), "WinView");
    nlohmann::json expected = kProgress;
    // The stored progress with exactly one entry more. The solution takes as many swipes as par,
    // so par is the best to expect, and comparing the whole file shows that level number and score
    // stay put.
    expected["Skystack_Best_daily-2026-12-25"] = *daily.par;
    EXPECT_EQ(player.stored(), expected);

    // The key plays it again; the best stays the better one.
    game.perform(PlayerAction::Daily);
    EXPECT_EQ(game.state()["board"], "daily");
    playSolution(game, *daily.solution);
    EXPECT_EQ(player.stored(), expected);
}

TEST(SharedBoards, ASundaysBoardIsMadeBetweenFramesWhileTheButtonSaysSo) {
    Player player;
    ShellGame game(std::nullopt, false, [&](host::ShellOptions& o) {
        // The player's options come first and the other day after them; the other way round the
        // player's own day would overwrite it.
        player.options()(o);
        o.sharing.today = [] { return share::Date{2026, 12, 27}; };  // its 38th candidate
    });
    // Not settled here, so that the label and the waiting state can be seen before the board is
    // finished.
    game.tap("DailyButton", false);
    EXPECT_EQ(label(game, "TapToStartView", "DailyButton"), "Making\u2026");
    EXPECT_EQ(game.view(), "TapToStartView") << "the shown level stays until the board is made";
    EXPECT_TRUE(game.shell.boards().making());
    game.settle();
    EXPECT_FALSE(game.shell.boards().making());
    EXPECT_EQ(game.view(), "InGameView");
    EXPECT_EQ(game.state()["levelName"], "Daily 2026-12-27");
    // Read from the start view although the game has moved on: the button must have its usual text
    // back for the next time it is seen.
    EXPECT_EQ(label(game, "TapToStartView", "DailyButton"), "Daily board");
}

// The page's way: the board is made elsewhere (its worker) and arrives frames later.
TEST(SharedBoards, ADailyBoardMadeElsewherePlaysWhenItArrivesAndAStaleAnswerIsDropped) {
    Player player;
    std::vector<std::string> asked;
    // Looks on only: the options take ownership of the source, and this pointer lets the test send
    // answers. It is taken before the move, which leaves the object where it is but empties the
    // unique pointer.
    host::RequestedDaily* daily = nullptr;
    ShellGame game(std::nullopt, false, [&](host::ShellOptions& o) {
        player.options()(o);
        auto requested = std::make_unique<host::RequestedDaily>(
            [&asked](const std::string& date) { asked.push_back(date); });
        daily = requested.get();
        o.sharing.daily = std::move(requested);
    });
    game.tap("DailyButton", false);
    game.frame();
    // One request, even though a frame has passed since the tap, and it carries the day as text.
    EXPECT_EQ(asked, std::vector<std::string>{"2026-12-25"});
    EXPECT_EQ(label(game, "TapToStartView", "DailyButton"), "Making\u2026");
    EXPECT_TRUE(game.frame()) << "frames go on while the board is on its way";

    const LevelDescription made = share::dailyBoard({2026, 12, 25}).level;
    // A valid board for the day before. The date decides here, not the content, so the game must
    // go on waiting.
    daily->made("2026-12-24", levelFileText(share::dailyBoard({2026, 12, 24}).level));
    game.frame();
    EXPECT_EQ(game.view(), "TapToStartView") << "an answer for another day is not today's board";
    // The answer arrives as the text of a level file, the form in which a board made elsewhere is
    // handed over.
    daily->made("2026-12-25", levelFileText(made));
    game.settle();
    const auto s = game.state();
    EXPECT_EQ(s["view"], "InGameView");
    EXPECT_EQ(s["board"], "daily");
    EXPECT_EQ(s["par"], *made.par);
    playSolution(game, *made.solution);
    EXPECT_EQ(player.stored()["Skystack_Best_daily-2026-12-25"], *made.par)
        << "its best is kept under its date, as a board made here";

    // Played again, the day's board is not asked for twice.
    game.perform(PlayerAction::Daily);
    EXPECT_EQ(game.state()["board"], "daily");
    // The second play uses the board that already arrived, so the number of requests stays at 1.
    EXPECT_EQ(asked.size(), 1U);
}

TEST(SharedBoards, ADailyBoardThatDoesNotArriveIsSaidAndTheStartViewStays) {
    // The answer that goes wrong and how the warning begins.
    struct Case {
        std::function<void(host::RequestedDaily&)> answer;
        std::string says;
    };
    // Two ways to get no board: the maker reports a failure, or it sends a text that is no level,
    // here one whose name is a number. Both must end in the same kind of warning.
    for (const Case& c : std::vector<Case>{
             {[](host::RequestedDaily& d) {
                  d.failed("2026-12-25", "its maker could not be downloaded (are you offline?)");
              },
              "There is no daily board today: its maker could not be downloaded"},
             {[](host::RequestedDaily& d) { d.made("2026-12-25", "{\"name\": 3}"); },
              "There is no daily board today: daily-2026-12-25: "},
         }) {
        Player player;
        host::RequestedDaily* daily = nullptr;
        ShellGame game(std::nullopt, false, [&](host::ShellOptions& o) {
            player.options()(o);
            // The request goes nowhere, as the test itself plays the maker and answers below.
            auto requested = std::make_unique<host::RequestedDaily>([](const std::string&) {});
            daily = requested.get();
            o.sharing.daily = std::move(requested);
        });
        game.tap("DailyButton", false);
        c.answer(*daily);
        game.settle();
        const std::vector<std::string> warnings = game.log.messages(platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1U) << c.says;
        // Only the beginning is compared; the rest of the message is the detailed reason.
        EXPECT_THAT(warnings[0], ::testing::StartsWith(c.says));
        EXPECT_EQ(game.view(), "TapToStartView");
        EXPECT_EQ(label(game, "TapToStartView", "DailyButton"), "Daily board");
        EXPECT_EQ(player.stored(), kProgress);
    }
}

TEST(SharedBoards, ShareHandsTheHostTheLinkOfTheBoardShownAndItsButtonSaysItWent) {
    Player player;
    ShellGame game(std::nullopt, false, player.options());
    game.tap("StartButton");
    playSolution(game, *shipped(4).solution);
    ASSERT_EQ(game.view(), "WinView");
    EXPECT_EQ(label(game, "WinView", "ShareButton"), "Share");
    game.tap("ShareButton");
    ASSERT_EQ(player.links.size(), 1U);
    const std::string& link = player.links.front();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix:
    // the host's base, then "#b=" and the code, whose first character is its version.
    EXPECT_EQ(link.rfind("https://example.org/skystack/#b=1.", 0), 0U) << link;
    // Decoded again instead of compared as text, so the test asks that the board survives the trip
    // and not how the code spells it.
    const LevelDescription back = share::decodeBoard(*share::codeInLink(link));
    EXPECT_EQ(back.rows, shipped(4).rows);
    EXPECT_EQ(back.name, "A rock in the road");

    // The host's reply once it has dealt with the link: the text given here stands on the button
    // for a moment in place of "Share".
    game.shell.shared("Link copied");
    game.frame();
    EXPECT_EQ(label(game, "WinView", "ShareButton"), "Link copied");
    game.settle();  // the note's moment passes
    EXPECT_EQ(label(game, "WinView", "ShareButton"), "Share");

    // The key shares too, the daily board as well as the list's.
    game.perform(PlayerAction::Daily);
    // The daily board has only just begun here, so sharing works during play and does not wait for
    // a win.
    game.shell.key({"l"});
    ASSERT_EQ(player.links.size(), 2U);
    EXPECT_EQ(share::decodeBoard(*share::codeInLink(player.links.back())).rows,
              share::dailyBoard({2026, 12, 25}).level.rows);
}

TEST(SharedBoards, ACodeThatIsNoBoardsIsSaidAndTheGameStartsAsUsual) {
    const std::string good = share::encodeBoard(shipped(29));
    // A link and the words its warning must contain.
    struct Case {
        std::string link;
        std::string says;
    };
    // From one good code: cut after 30 characters, its first character, the version, changed to 9,
    // and one character too many. The last is found at the code's length plus one, as positions
    // count from 1. The fourth link holds something other than a board.
    for (const Case& c : std::vector<Case>{
             {"https://example.org/#b=" + good.substr(0, 30), "breaks off after character 30"},
             {"https://example.org/#b=9" + good.substr(1), "version 9, made by a newer Skystack"},
             {"https://example.org/#b=" + good + "!",
              "at character " + std::to_string(good.size() + 1)},
             {"https://example.org/#level=3", "holds no board"},
         }) {
        Player player;
        ShellGame game(std::nullopt, false, player.options(c.link));
        const std::vector<std::string> warnings = game.log.messages(platform::LogLevel::Warning);
        // One warning for one bad link, and building the game must not fail over it.
        ASSERT_EQ(warnings.size(), 1U) << c.link;
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("the game goes on with your levels"), std::string::npos);
        const auto s = game.state();
        EXPECT_EQ(s["board"], "list");
        // The player's own level is up, as if no link had been given, and the store below is
        // unchanged.
        EXPECT_EQ(s["level"], 5) << c.link;
        EXPECT_EQ(player.stored(), kProgress);
    }
}

}  // namespace
