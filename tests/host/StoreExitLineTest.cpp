// The last line of a game says of the progress only what is true.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "host/StoreExitLine.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

TEST(StoreExitLine, SaysWhereTheProgressIsOrThatNoneOrNotAllOfItWasSaved) {
    const platform::LogCapture quiet;
    // Without a store there is no line at all, rather than an empty one.
    EXPECT_EQ(host::storeExitLine(nullptr), std::nullopt);

    const testing_support::TempFolder folder;
    const fs::path file = folder / "progress.json";
    platform::FileStore store(file);
    store.set("level", 1);
    EXPECT_EQ(host::storeExitLine(&store),
              "Thanks for playing. Your level is kept in " + file.string());

    // A folder in the file's place makes the write fail whatever permissions the user has. Level 1
    // was saved before, so the message speaks of the last progress only.
    fs::remove(file);
    fs::create_directory(file);  // the next save fails, after one that held
    store.set("level", 2);
    EXPECT_THAT(*host::storeExitLine(&store),
                HasSubstr("The last of your progress could not be saved (Is a directory)"));

    // Here the folder is in place before the store opens, so no save can ever have held and the
    // line says that nothing was saved.
    const fs::path folderInPlace = folder / "other.json";
    fs::create_directory(folderInPlace);
    const platform::FileStore never(folderInPlace);
    EXPECT_EQ(host::storeExitLine(&never),
              "Thanks for playing. Nothing was saved: it is a folder, not a file");
}

}  // namespace
