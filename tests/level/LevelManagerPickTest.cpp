/*
 * Checks how a LevelManager turns its stored level number, the list length and the minimum into
 * one list entry, and what survives when that pick fails. Entries carry their index in their asset
 * name, so a draw can be read back from the current configuration. The failure tests first build a
 * good level, then swap in a bad list and compare the level, the pick and the notifications with
 * what stood before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/LevelFlowFixture.h"
#include "platform/Log.h"

namespace levelflow {
namespace {

using Brevant::GameManager::Level::LevelManagerError;
using ::testing::HasSubstr;

class LevelManagerPickTest : public LevelFlowTest {
protected:
    // The names run L0, L1 and so on, because picks() reads the index back out of the name.
    static std::vector<ConfigRef> listOf(int n) {
        std::vector<ConfigRef> configs;
        for (int i = 0; i < n; ++i)
            configs.push_back(probeConfig("L" + std::to_string(i)));
        return configs;
    }

    // The list index of every configuration that `draws` creations picked.
    std::set<int> picks(LevelManager& manager, int draws) {
        std::set<int> seen;
        for (int i = 0; i < draws; ++i) {
            manager.Initialize();
            const BaseLevelConfig* config = LevelManager::CurrentLevelConfig();
            // ASSERT_NE cannot be used in a function that returns a value, so the check is
            // followed by a guard against dereferencing null.
            EXPECT_NE(config, nullptr);
            if (config) seen.insert(std::stoi(config->assetName().substr(1)));
        }
        return seen;
    }
};

struct PickCase {
    int n;
    int m;
    int p;
    std::set<int> indexes;  // every index that must be drawn, and no other
};

// A number p inside a list of n entries plays entry p; past the end the draw covers m to n - 1, so
// n 5, m 2, p 5 gives 2, 3 or 4. When m is not below n, as with n 2 and m 2, the draw covers the
// whole list, even at p 0.
TEST_F(LevelManagerPickTest, TheListIsPlayedInOrderThenDrawnFromTheMinimumOnward) {
    const std::vector<PickCase> cases{
        {5, 2, 0, {0}},        {5, 2, 3, {3}},    {5, 2, 4, {4}}, {5, 2, 5, {2, 3, 4}},
        {5, 2, 40, {2, 3, 4}}, {3, 2, 3, {2}},    {3, 2, 9, {2}}, {2, 2, 0, {0, 1}},
        {2, 2, 7, {0, 1}},     {2, 5, 0, {0, 1}}, {1, 2, 0, {0}}, {1, 2, 6, {0}},
        {4, 1, -3, {0}},        // a negative level number plays the first level
        {3, -1, 8, {0, 1, 2}},  // a negative minimum draws from the start of the list
    };
    LevelManager& manager = addManager({});
    for (const PickCase& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + ", m " + std::to_string(c.m) + ", p " +
                     std::to_string(c.p));
        manager.levelsConfigs = listOf(c.n);
        manager.minimumLevelToLoadAfterFirstFinish = c.m;
        store(c.p, 0);
        // With three equally likely entries, the chance that sixty draws miss one is about 3 *
        // (2/3)^60, below one in a billion.
        EXPECT_EQ(picks(manager, 60), c.indexes);
        EXPECT_EQ(storedLevel(), c.p) << "picking changes no progress";
    }
}

TEST_F(LevelManagerPickTest, EachCreationReplacesThePreviousLevelUnderTheManager) {
    LevelManager& manager = addManager(listOf(2));
    manager.Initialize();
    // A handle, because the object goes away during this test and a raw pointer could not tell.
    const platform::Handle<BaseLevel> first = LevelManager::CurrentLevel();
    ASSERT_TRUE(first.live());
    EXPECT_EQ(first->object().parent(), &manager.object());

    manager.Initialize();
    BaseLevel* second = LevelManager::CurrentLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second->object().parent(), &manager.object());
    // Destruction is only requested at this point, so both levels exist side by side until the
    // frame below has run.
    EXPECT_TRUE(first->object().destroyRequested());
    world.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(first.live());
    EXPECT_EQ(manager.object().childCount(), 1U);
}

struct ListFault {
    const char* name;
    std::optional<std::vector<ConfigRef>> list;
    const char* message;
};

TEST_F(LevelManagerPickTest, AFailedPickIsAnErrorThatLeavesTheCurrentLevelAndItsState) {
    const std::vector<ListFault> faults{
        {"no list at all", std::nullopt, "Assign some levels"},
        {"an empty list", std::vector<ConfigRef>{}, "No levels to load"},
        {"an empty entry", std::vector<ConfigRef>{nullptr},
         "You assigned a null element to configs"},
        {"an empty entry past the end", std::vector<ConfigRef>{probeConfig("L0"), nullptr},
         "You assigned a null element to configs"},
    };
    for (const ListFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Number 1 selects the null second entry of the two-entry list; the list with a single
        // null has nothing else to draw.
        store(1, 0);
        LevelManager& manager = addManager(listOf(2), 0);
        manager.Initialize();
        const platform::Handle<BaseLevel> built = LevelManager::CurrentLevel();
        const ConfigRef picked = manager.PickedConfig();
        ASSERT_TRUE(built.live());
        notes.clear();

        manager.levelsConfigs = fault.list;
        try {
            manager.Initialize();
            // Not fatal, so the state checks below and the remaining faults still run.
            ADD_FAILURE() << "no error";
        } catch (const LevelManagerError& e) {
            EXPECT_STREQ(e.what(), fault.message);
        }
        EXPECT_EQ(LevelManager::CurrentLevel(), built.get());
        EXPECT_FALSE(built->object().destroyRequested());
        EXPECT_EQ(manager.PickedConfig(), picked);
        EXPECT_TRUE(manager.LevelIsReady());
        EXPECT_TRUE(notes.names.empty());

        // And a start request still starts the level that is there.
        manager.StartLevelWheneverReady();
        EXPECT_TRUE(manager.LevelStarted());
        // A manager that finds another one in place destroys its own object, so each round has to
        // clear the way for the next.
        world.destroyImmediate(manager.object());
    }
}

TEST_F(LevelManagerPickTest, AStartRequestThatFailedToCreateStaysQueuedUntilALevelIsReady) {
    LevelManager& manager = addManager({});
    // The request is queued before the level is created, so the error leaves the queue mark set.
    EXPECT_THROW(manager.StartLevelWheneverReady(), LevelManagerError);
    EXPECT_TRUE(manager.LevelQueuedForStart());

    manager.levelsConfigs = listOf(1);
    manager.StartLevelWheneverReady();
    EXPECT_TRUE(notes.names.empty()) << "the queued start ignores later requests";

    // A direct creation is not held back by the queue mark; its readiness is what releases the
    // waiting start.
    manager.Initialize();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"ready", "start"}))
        << "the waiting start runs once a level is ready";
    EXPECT_TRUE(manager.LevelStarted());
    EXPECT_FALSE(manager.LevelQueuedForStart());
}

TEST_F(LevelManagerPickTest, AConfigurationWithoutALevelTemplateIsRefusedBeforeAnythingChanges) {
    auto bare = probeConfig("Bare");
    bare->yourLevelPrefab = {};
    LevelManager& manager = addManager(listOf(1));
    manager.Initialize();
    const platform::Handle<BaseLevel> built = LevelManager::CurrentLevel();

    // The same manager now gets a list whose only entry has no template, so the pick itself
    // succeeds and the refusal must come from the configuration.
    manager.levelsConfigs = std::vector<ConfigRef>{bare};
    try {
        manager.Initialize();
        ADD_FAILURE() << "no error";
    } catch (const LevelManagerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"Bare\""));
    }
    EXPECT_EQ(LevelManager::CurrentLevel(), built.get());
    EXPECT_TRUE(manager.LevelIsReady());
}

}  // namespace
}  // namespace levelflow
