#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::TempFolder;

TEST(PlayCommand, AsksForATerminalWhenThereIsNone) {
    const TempFolder folder;
    const auto result = testing_support::runSkystack(
        "play --store '" + (folder.path() / "p.json").string() + "' </dev/null");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, ::testing::HasSubstr("needs a terminal"));
}

// Plays in a pseudo-terminal of 100 x 40 (util-linux's `script`), types `keys`, and returns
// everything the terminal showed.
std::string playInATerminal(const std::string& arguments, const std::string& keys) {
    const TempFolder scratch;
    const auto shown = scratch / "terminal";
    const std::string command =
        "(sleep 0.5; printf '" + keys + "') | script -qfec \"stty cols 100 rows 40; '" +
        SKYSTACK_BINARY + "' play " + arguments + "\" /dev/null >'" + shown.string() + "' 2>&1";
    std::system(command.c_str());
    std::ifstream in(shown);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayCommand, SaysAtTheEndWhetherTheLevelIsKept) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> arrange;
        std::string said;
    };
    const std::vector<Case> cases{
        {"a store it can write", [](const fs::path&) {}, "Your level is kept in "},
        {"a read-only store",
         [](const fs::path& store) {
             std::ofstream(store) << R"({"Brevant_CurrentLevel": 2})";
             fs::permissions(store, fs::perms::owner_read);
         },
         "Nothing was saved: the file is read-only"},
        {"a folder in the store's place",
         [](const fs::path& store) { fs::create_directory(store); },
         "Nothing was saved: it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const auto store = folder / "progress.json";
        c.arrange(store);
        const std::string shown = playInATerminal("--store '" + store.string() + "'", "q");
        EXPECT_THAT(shown, HasSubstr("Thanks for playing. " + c.said)) << shown;
        EXPECT_THAT(shown, Not(HasSubstr("runtime error"))) << shown;
    }
}

TEST(PlayCommand, ShowsTheLargestStoredLevelNumberWithoutOverflowing) {
    const TempFolder folder;
    const auto store = folder.write("progress.json", R"({"Brevant_CurrentLevel": 2147483647})");
    const std::string shown = playInATerminal("--store '" + store.string() + "'", "q");
    EXPECT_THAT(shown, HasSubstr("Level 2147483648 ")) << shown;
    EXPECT_THAT(shown, Not(HasSubstr("runtime error"))) << shown;
}

TEST(PlayCommand, ANegativeStoredLevelIsShownAsTheFirst) {
    const TempFolder folder;
    const auto store = folder.write("progress.json", R"({"Brevant_CurrentLevel": -5})");
    const std::string shown = playInATerminal("--store '" + store.string() + "'", "q");
    EXPECT_THAT(shown, HasSubstr("Level 1 \u00b7 First steps")) << shown;
}

TEST(PlayCommand, RefusesAStoreInAFolderThatDoesNotExist) {
    const TempFolder folder;
    const auto result = testing_support::runSkystack(
        "play --store '" + (folder / "no" / "p.json").string() + "' </dev/null");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err,
                HasSubstr("the folder " + (folder / "no").string() + " does not exist"));
}

}  // namespace
