/*
 * Checks that a session writes its analytics to a file beside the progress store it was given, and
 * that the process-wide output path and switch return to their earlier values once the session is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "analytics/Quillmark.h"
#include "host/GameSession.h"
#include "host/UserDataFolder.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

using Brevant::Analytics::Scripts::Quillmark;
using Brevant::GameManager::Level::LevelManager;

TEST(GameSession, TheAnalyticsGoBesideTheStoreInUseAndTheSettingsComeBackAfterwards) {
    const testing_support::TempFolder folder;
    const auto store = folder / "progress.json";
    // Both values are read before the session exists, because it changes them while it lives; the
    // end of the inner block destroys it, and only then can the last two checks compare.
    const auto outputBefore = Quillmark::OutputPath();
    const bool enabledBefore = Quillmark::FileOutputEnabled();
    {
        host::SessionOptions options = testing_support::shippedContent();
        options.store = store;
        options.analyticsFile = host::analyticsPathBeside(store);
        host::GameSession session(options);
        EXPECT_EQ(Quillmark::OutputPath(), folder / "analytics.jsonl");
        EXPECT_TRUE(Quillmark::FileOutputEnabled());
        ASSERT_NE(session.fileStore(), nullptr);
        EXPECT_TRUE(session.fileStore()->saving());

        session.boot();
        // The instance can still be null in the first frames, so it is tested before it is asked.
        session.world().runUntil(
            [] { return LevelManager::Instance() && LevelManager::Instance()->LevelIsReady(); });
        Brevant::GameManager::GameManager::StartLevel();
        session.world().runFrame(1.0f / 60.0f);
    }
    EXPECT_NE(testing_support::readFile(folder / "analytics.jsonl").find("\"gameStarted\""),
              std::string::npos);
    EXPECT_EQ(Quillmark::OutputPath(), outputBefore);
    EXPECT_EQ(Quillmark::FileOutputEnabled(), enabledBefore);
}

}  // namespace
