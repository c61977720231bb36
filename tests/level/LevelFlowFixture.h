#pragma once

// A small stage for the level framework's tests: a world whose errors reach the test, a
// fresh in-memory progress store (the previous one is put back afterwards), scenes made
// in code, and a probe level whose calculators answer what the test says and write down
// every call.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/BaseLevel.h"
#include "level/BaseLevelConfig.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "platform/Handle.h"
#include "platform/SceneLoad.h"
#include "platform/SceneObject.h"
#include "platform/Store.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace levelflow {

using Brevant::GameManager::Level::BaseLevel;
using Brevant::GameManager::Level::BaseLevelConfig;
using Brevant::GameManager::Level::LevelData;
using Brevant::GameManager::Level::LevelFinishStatus;
using Brevant::GameManager::Level::LevelManager;
using ConfigRef = platform::AssetRef<BaseLevelConfig>;

// Puts the store that was installed back when it goes.
class StoreScope {
public:
    explicit StoreScope(std::shared_ptr<platform::IntStore> store);
    ~StoreScope();
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

private:
    std::shared_ptr<platform::IntStore> previous_;
};

class ProbeLevelConfig final : public BaseLevelConfig {
public:
    std::string sceneName;
    std::string SceneName() const override { return sceneName; }
};

// The calculators answer the fields below; every hook and calculator call is appended
// to `calls`, shared with whoever listens, so that orders across the two can be checked.
class ProbeLevel final : public BaseLevel {
public:
    std::int32_t money = 7;
    std::int32_t score = 50;
    float satisfaction = 0.25f;
    bool won = false;
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

    using BaseLevel::SatisfactionChanged;

    void StartLevel() override;

protected:
    void SubscribeToLevelRelatedEvents() override { calls->push_back("subscribe"); }
    void UnSubscribeFromLevelRelatedEvents() override { calls->push_back("unsubscribe"); }
    void FillVariables() override { calls->push_back("fill"); }
    std::int32_t CalculateEarnedMoney() override;
    std::int32_t CalculateScore() override;
    float CalculateSatisfaction() override;
    bool IsWon() override;
    void PrepareUIRequirementsabstract() override { calls->push_back("prepareUI"); }
};

// Registers the probe level (once) so that templates carrying it can be copied.
void registerProbeTypes();

// A template whose root carries a ProbeLevel.
std::shared_ptr<const platform::Template> probeTemplate();
// A configuration named `name` built from the probe template.
std::shared_ptr<ProbeLevelConfig> probeConfig(const std::string& name,
                                              const std::string& sceneName = "");

// Scenes made in code; counts how often each was built.
class TestScenes final : public platform::SceneSource {
public:
    using Builder = std::function<std::vector<std::unique_ptr<platform::SceneObject>>()>;
    void add(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }
    // A scene of one root object named after it.
    void addPlain(const std::string& name);
    std::vector<std::unique_ptr<platform::SceneObject>> buildScene(std::string_view name) override;
    int builds(const std::string& name) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, int, std::less<>> builds_;
};

// Writes down the level manager's class-wide notifications, each with the frame it came in.
class Notifications : public platform::Trackable {
public:
    explicit Notifications(const platform::World& world);
    ~Notifications() override;
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    std::vector<std::string> names;  // "ready", "start", "finish", "progress"
    std::vector<LevelData> results;
    std::vector<float> progress;
    std::vector<std::uint64_t> progressFrames;
    std::vector<std::uint64_t> readyFrames;

    void clear();

private:
    void onReady();
    void onStart();
    void onFinish(const LevelData& data);
    void onProgress(float value);

    const platform::World* world_;
};

class LevelFlowTest : public ::testing::Test {
protected:
    LevelFlowTest();

    // A level manager on an object of its own that survives scene loads.
    LevelManager& addManager(std::vector<ConfigRef> configs, std::int32_t minimum = 2);
    ProbeLevel* currentProbe() const;
    static std::int32_t storedLevel();
    static std::int32_t storedTotal();
    static void store(std::int32_t level, std::int32_t total);

    StoreScope storeScope{std::make_shared<platform::MemoryStore>()};
    std::shared_ptr<TestScenes> scenes = std::make_shared<TestScenes>();
    platform::World world;
    Notifications notes{world};
};

}  // namespace levelflow
