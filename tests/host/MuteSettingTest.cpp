#include <gtest/gtest.h>

#include <string>

#include "host/MuteSetting.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace {

TEST(MuteSetting, IsOffOnAFreshInstallAndKeptAcrossLaunches) {
    const testing_support::TempFolder folder;
    const auto file = MuteSetting::besideProgress(folder / "progress.json");
    EXPECT_EQ(file, folder / "settings.json");
    {
        MuteSetting setting(file);
        EXPECT_FALSE(setting.muted());
        EXPECT_TRUE(setting.toggle());
    }
    EXPECT_TRUE(MuteSetting(file).muted()) << "the next launch starts muted";
    MuteSetting(file).setMuted(false);
    EXPECT_FALSE(MuteSetting(file).muted());
}

// A file it cannot read, or whose setting is not a number, is kept aside with a warning, as
// a damaged progress file is; the setting reads as not muted until it is changed.
TEST(MuteSetting, ADamagedFileIsKeptAsideReadsAsNotMutedAndIsReplacedOnTheNextChange) {
    for (const std::string text : {"{ not json", R"({"muted": "yes"})", R"({"muted": 1.5})"}) {
        SCOPED_TRACE(text);
        const testing_support::TempFolder folder;
        const auto file = folder.write("settings.json", text);
        std::string warning;
        const platform::Log::Sink previous =
            platform::Log::setSink([&](platform::LogLevel level, std::string_view message) {
                if (level == platform::LogLevel::Warning) warning = message;
            });
        MuteSetting setting(file);
        platform::Log::setSink(previous);
        EXPECT_FALSE(setting.muted());
        EXPECT_NE(warning.find("settings.json"), std::string::npos) << warning;
        EXPECT_NE(warning.find("it is kept as"), std::string::npos) << warning;
        setting.setMuted(true);
        EXPECT_TRUE(MuteSetting(file).muted());
    }
}

}  // namespace
