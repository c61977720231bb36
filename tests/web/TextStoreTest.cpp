/*
 * Checks a key-value store that keeps integers as text in a browser-like backend. The fake backend
 * shares its map with the test, which can then act as another tab, plant unreadable text, or have
 * reads and writes refused. The tests follow a value from text to number and back, and require
 * that no unreadable text is overwritten before a copy is kept. When the backend refuses, values
 * live in memory for the visit and the player is warned once. The last test runs the mute setting
 * on top of the same store.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/MuteSetting.h"
#include "platform/Log.h"
#include "platform/StoreMerge.h"
#include "web/TextStore.h"

namespace {

using web::TextBackend;
using web::TextStore;

// localStorage as a map, with the failures a browser gives: reading or writing refused.
struct FakeTexts {
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, std::string, std::less<>> texts;
    bool readRefused = false;
    bool writeRefused = false;
};

// The store takes ownership of its backend, so the map is held through a shared pointer. The test
// can still change and inspect it, and two backends on one map behave as two tabs.
class FakeBackend final : public TextBackend {
public:
    explicit FakeBackend(std::shared_ptr<FakeTexts> texts) : texts_(std::move(texts)) {}
    Read read(std::string_view key) const override {
        // A refused read differs from a missing key: the first says nothing about what is stored,
        // the second that nothing is.
        if (texts_->readRefused) return {Status::Unavailable, {}};
        const auto found = texts_->texts.find(key);
        if (found == texts_->texts.end()) return {Status::Missing, {}};
        return {Status::Done, found->second};
    }
    Status write(std::string_view key, std::string_view text) override {
        if (texts_->writeRefused) return Status::Unavailable;
        texts_->texts[std::string(key)] = std::string(text);
        return Status::Done;
    }
    Status erase(std::string_view key) override {
        if (texts_->writeRefused) return Status::Unavailable;
        // Removing a key that isn't there also counts as done. The entry is found first because
        // the map's erase by key wants a string.
        if (const auto found = texts_->texts.find(key); found != texts_->texts.end())
            texts_->texts.erase(found);
        return Status::Done;
    }

private:
    std::shared_ptr<FakeTexts> texts_;
};

// The order of the members matters: the store's initialiser uses the texts, so they must be built
// first.
struct Fixture {
    std::shared_ptr<FakeTexts> texts = std::make_shared<FakeTexts>();
    TextStore store{std::make_unique<FakeBackend>(texts), "the test's texts"};
};

// A value of nullopt marks a text that must be refused.
struct TextCase {
    const char* name;
    const char* text;
    std::optional<std::int32_t> value;

    // GoogleTest finds this by argument lookup and prints the quoted text in a failure, instead of
    // the raw bytes of the struct.
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class StoredInteger : public ::testing::TestWithParam<TextCase> {};

TEST_P(StoredInteger, ReadsOnlyWholeThirtyTwoBitNumbers) {
    EXPECT_EQ(web::parseStoredInteger(GetParam().text), GetParam().value);
}

// One sign and surrounding white space are accepted, but anything left over after the number
// refuses the whole text, so "12abc" is not read as 12. The limits are tried on both sides:
// 2147483647 is read, one more is refused. The smallest value is written as a subtraction because
// 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Texts, StoredInteger,
                         ::testing::Values(TextCase{"Zero", "0", 0}, TextCase{"Positive", "17", 17},
                                           TextCase{"Negative", "-3", -3},
                                           TextCase{"PlusSign", "+5", 5},
                                           TextCase{"SpacesAround", " 12\n", 12},
                                           TextCase{"Largest", "2147483647", 2147483647},
                                           TextCase{"Smallest", "-2147483648", -2147483647 - 1},
                                           TextCase{"TooLarge", "2147483648", std::nullopt},
                                           TextCase{"Empty", "", std::nullopt},
                                           TextCase{"OnlySpaces", "  ", std::nullopt},
                                           TextCase{"TrailingLetters", "12abc", std::nullopt},
                                           TextCase{"Fraction", "1.5", std::nullopt},
                                           TextCase{"Exponent", "1e3", std::nullopt},
                                           TextCase{"TwoSigns", "+-1", std::nullopt},
                                           TextCase{"Word", "null", std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

// The text is changed behind the store's back between two reads. Getting 4 and not the 3 it wrote
// itself shows that each read goes to the backend.
TEST(TextStore, WritesDecimalTextAndReadsItBackEveryTime) {
    Fixture f;
    EXPECT_FALSE(f.store.hasKey("Brevant_CurrentLevel")) << "a fresh browser has no progress";
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 0);
    f.store.set("Brevant_CurrentLevel", 3);
    EXPECT_EQ(f.texts->texts.at("Brevant_CurrentLevel"), "3");
    f.texts->texts["Brevant_CurrentLevel"] = "4";  // another tab of the game wrote
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 4) << "nothing is cached";
    f.store.remove("Brevant_CurrentLevel");
    EXPECT_FALSE(f.store.hasKey("Brevant_CurrentLevel"));
}

// Two tabs on one localStorage, each moving the level on from what it reads, as the game does:
// no level-up is lost, and a tab whose value another moved on hears of it once.
TEST(TextStore, TwoTabsMoveTheLevelOnWithoutLosingAStepAndHearOfEachOther) {
    const auto texts = std::make_shared<FakeTexts>();
    TextStore first(std::make_unique<FakeBackend>(texts), "first");
    TextStore second(std::make_unique<FakeBackend>(texts), "second");
    std::vector<platform::MovedOn> firstHeard;
    std::vector<platform::MovedOn> secondHeard;
    first.onMovedOn([&](const platform::MovedOn& moved) { firstHeard.push_back(moved); });
    second.onMovedOn([&](const platform::MovedOn& moved) { secondHeard.push_back(moved); });
    // Reads and writes in one go, so each tab builds on the current text and not on what it last
    // saw.
    const auto win = [](TextStore& tab) { tab.set("level", tab.getInt("level") + 1); };

    // The first tab now knows the level as missing. The second then brings it to 2, so the first
    // tab's win reads 2 and writes 3, and it hears that the value had moved, with 3 as the one
    // kept.
    EXPECT_EQ(first.find("level"), std::nullopt);  // the first tab opens on a fresh store
    win(second);
    win(second);
    win(first);
    EXPECT_EQ(texts->texts["level"], "3");
    ASSERT_EQ(firstHeard.size(), 1U);
    EXPECT_EQ(firstHeard[0].key, "level");
    EXPECT_EQ(firstHeard[0].kept, 3);
    EXPECT_TRUE(secondHeard.empty()) << "its own writes moved nothing on under it";

    // The text goes to 4, and the first tab had written the 3 before it, so nothing changed under
    // it. For the second tab, which last wrote 2, that 4 is news, and it hears once when it writes
    // 5.
    win(first);  // nothing else wrote since: nothing to hear
    EXPECT_EQ(firstHeard.size(), 1U);
    win(second);
    EXPECT_EQ(texts->texts["level"], "5");
    ASSERT_EQ(secondHeard.size(), 1U);
    EXPECT_EQ(secondHeard[0].kept, 5);
}

// The player hears of it once, when the game first reads it, with the name it is kept under.
TEST(TextStore, ATextThatIsNoNumberReadsAsMissingAndIsKeptAsideWithOneWarning) {
    Fixture f;
    f.texts->texts["Brevant_TotalScore"] = "lots";
    platform::LogCapture log;
    EXPECT_FALSE(f.store.find("Brevant_TotalScore"));
    EXPECT_EQ(f.texts->texts["Brevant_TotalScore.unreadable"], "lots") << "kept aside at once";
    EXPECT_FALSE(f.store.find("Brevant_TotalScore"));
    f.store.set("Brevant_TotalScore", 200);
    EXPECT_EQ(f.store.getInt("Brevant_TotalScore"), 200) << "the next write replaces it";
    EXPECT_FALSE(f.texts->texts.contains("Brevant_TotalScore.unreadable-2")) << "kept once";
    ASSERT_EQ(log.messages(platform::LogLevel::Warning).size(), 1U);
    EXPECT_EQ(log.messages(platform::LogLevel::Warning)[0],
              "Part of what Skystack saved in the test's texts could not be read "
              "(\"Brevant_TotalScore\" held \"lots\"), so it starts afresh; the old value is kept "
              "as \"Brevant_TotalScore.unreadable\"");
}

// Whatever a key held that is no number is kept aside before a write, each under a name of
// its own; a warning quotes only the start of it, escaped.
TEST(TextStore, EveryUnreadableValueIsKeptAsideBeforeItIsWrittenOver) {
    Fixture f;
    const std::string huge = std::string(100000, 'x') + "\n";
    // Six texts are planted one after another, each followed by a write. The first copy gets the
    // plain suffix, the later ones -2 to -6 in order, so an earlier copy is never replaced.
    for (const std::string& text :
         {std::string("garbage"), std::string("2147483648"), std::string("5.5"), std::string("[3]"),
          std::string(""), huge}) {
        f.texts->texts["Brevant_CurrentLevel"] = text;
        // A new capture in each round limits the check to that round's warnings. Even for the text
        // of 100001 characters the message must stay below 300.
        platform::LogCapture log;
        f.store.set("Brevant_CurrentLevel", 1);
        EXPECT_EQ(f.texts->texts["Brevant_CurrentLevel"], "1");
        for (const std::string& warning : log.messages(platform::LogLevel::Warning))
            EXPECT_LT(warning.size(), 300U);
    }
    EXPECT_EQ(f.texts->texts["Brevant_CurrentLevel.unreadable"], "garbage");
    EXPECT_EQ(f.texts->texts["Brevant_CurrentLevel.unreadable-2"], "2147483648");
    EXPECT_EQ(f.texts->texts["Brevant_CurrentLevel.unreadable-6"], huge);

    f.texts->texts["Brevant_CurrentLevel"] = "junk";
    // Now the copy can't be written either. Putting 2 over "junk" would lose the only copy, so the
    // text stays and the new value is held in memory, where the read below finds it even though
    // writes work again.
    f.texts->writeRefused = true;
    const platform::LogCapture quiet;
    f.store.set("Brevant_CurrentLevel", 2);
    f.texts->writeRefused = false;
    EXPECT_EQ(f.texts->texts["Brevant_CurrentLevel"], "junk") << "not written over unkept";
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 2) << "kept for the visit";
}

// Three refused writes over two keys give one warning in all. Until a write succeeds, reads are
// answered from memory, and a removal is remembered there as well.
TEST(TextStore, RefusedWritesKeepTheValuesForTheVisitAndWarnOnce) {
    Fixture f;
    f.texts->writeRefused = true;
    platform::LogCapture log;
    f.store.set("Brevant_CurrentLevel", 1);
    f.store.set("Brevant_CurrentLevel", 2);
    f.store.set("Brevant_TotalScore", 100);
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 2) << "the game plays on";
    EXPECT_EQ(f.store.getInt("Brevant_TotalScore"), 100);
    EXPECT_TRUE(f.store.keepsValuesInMemory());
    EXPECT_EQ(log.messages(platform::LogLevel::Warning).size(), 1U);
    f.store.remove("Brevant_TotalScore");
    EXPECT_FALSE(f.store.hasKey("Brevant_TotalScore")) << "a refused removal is kept too";

    f.texts->writeRefused = false;  // space freed: the next write reaches the texts
    // Once this write succeeds, the value in memory must no longer hide the text. The planted 5
    // shows that reads of the key go to the backend again.
    f.store.set("Brevant_CurrentLevel", 3);
    EXPECT_EQ(f.texts->texts.at("Brevant_CurrentLevel"), "3");
    f.texts->texts["Brevant_CurrentLevel"] = "5";
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 5) << "read from the texts again";
}

// The text "2" is there but cannot be reached, so the level reads as 0. Repeated reads, and reads
// of another key, belong to the same problem and don't warn again.
TEST(TextStore, UnreadableTextsReadAsAFreshStartWithOneWarning) {
    Fixture f;
    f.texts->texts["Brevant_CurrentLevel"] = "2";
    f.texts->readRefused = true;
    platform::LogCapture log;
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 0);
    EXPECT_EQ(f.store.getInt("Brevant_CurrentLevel"), 0);
    EXPECT_EQ(f.store.getInt("Brevant_TotalScore"), 0);
    EXPECT_EQ(log.messages(platform::LogLevel::Warning).size(), 1U) << "one problem, said once";
}

// The inner block ends the first visit and destroys its store. Only the shared texts carry on to
// the second one, so the muted state must have come from the stored "1".
TEST(TextStore, KeepsTheMuteSettingUnderTheKeyItIsGiven) {
    const auto texts = std::make_shared<FakeTexts>();
    {
        MuteSetting mute(std::make_unique<TextStore>(std::make_unique<FakeBackend>(texts), "t"),
                         "Skystack_Muted");
        EXPECT_FALSE(mute.muted());
        EXPECT_TRUE(mute.toggle());
    }
    EXPECT_EQ(texts->texts.at("Skystack_Muted"), "1");
    const MuteSetting again(std::make_unique<TextStore>(std::make_unique<FakeBackend>(texts), "t"),
                            "Skystack_Muted");
    EXPECT_TRUE(again.muted()) << "the next visit starts muted";
}

}  // namespace
