/*
 * Implements the stage on which the level tests run. Building the fixture installs a fresh store,
 * registers the probe types and connects a world to scenes made in code; the tests then add
 * managers or load scenes and read what happened from the probe's call list and the recorded
 * notifications. The notifications come from static events and the store is installed globally, so
 * both are undone by destructors and do not leak into the next test.
 */
#include "level/LevelFlowFixture.h"

#include <utility>

#include "host/GameTypes.h"
#include "level/GameManagementPlayerPrefs.h"
#include "platform/Reflection.h"

namespace levelflow {

using Brevant::GameManager::Utils::GameManagementPlayerPrefs;

StoreScope::StoreScope(std::shared_ptr<platform::IntStore> store)
    : previous_(platform::sharedCurrentStore()) {
    platform::setCurrentStore(std::move(store));
}

StoreScope::~StoreScope() {
    // In the fixture this scope is declared before the world and so is destroyed after it:
    // whatever the world does while it goes still meets the test's store.
    platform::setCurrentStore(previous_);
}

void ProbeLevel::StartLevel() {
    // Logged before the base call, so "start" stands ahead of the "subscribe" and the start
    // notification which that call causes.
    calls->push_back("start");
    BaseLevel::StartLevel();
}

std::int32_t ProbeLevel::CalculateEarnedMoney() {
    calls->push_back("money");
    return money;
}

std::int32_t ProbeLevel::CalculateScore() {
    calls->push_back("score");
    return score;
}

float ProbeLevel::CalculateSatisfaction() {
    calls->push_back("satisfaction");
    return satisfaction;
}

bool ProbeLevel::IsWon() {
    calls->push_back("isWon");
    return won;
}

void registerProbeTypes() {
    auto& registry = platform::TypeRegistry::global();
    registerGameTypes(registry);
    registry.component<ProbeLevel>("LevelFlowTest.ProbeLevel")
        .field("money", &ProbeLevel::money)
        .field("score", &ProbeLevel::score)
        .field("satisfaction", &ProbeLevel::satisfaction)
        .field("won", &ProbeLevel::won);
}

std::shared_ptr<const platform::Template> probeTemplate() {
    // Made at the first call and shared by all probe configurations afterwards. It is handed out
    // as const, so one test cannot alter the template for another.
    static const std::shared_ptr<const platform::Template> shared = [] {
        auto made = std::make_shared<platform::Template>("ProbeLevel");
        made->root().addComponent<ProbeLevel>();
        return made;
    }();
    return shared;
}

std::shared_ptr<ProbeLevelConfig> probeConfig(const std::string& name,
                                              const std::string& sceneName) {
    auto config = std::make_shared<ProbeLevelConfig>();
    config->setAssetName(name);
    config->sceneName = sceneName;
    config->yourLevelPrefab = probeTemplate();
    return config;
}

void TestScenes::addPlain(const std::string& name) {
    add(name, [name] {
        std::vector<std::unique_ptr<platform::SceneObject>> roots;
        roots.push_back(platform::SceneObject::createDetached(name + " root"));
        return roots;
    });
}

std::vector<std::unique_ptr<platform::SceneObject>> TestScenes::buildScene(std::string_view name) {
    const auto found = builders_.find(name);
    // An unknown name throws before anything is counted, while a builder that itself throws has
    // already been counted as a build.
    if (found == builders_.end()) {
        throw platform::SceneError("there is no scene named \"" + std::string(name) + "\"");
    }
    ++builds_[std::string(name)];
    return found->second();
}

int TestScenes::builds(const std::string& name) const {
    // Looks the name up without inserting it, so asking about a scene that was not built gives 0
    // and leaves the map unchanged.
    const auto found = builds_.find(name);
    return found == builds_.end() ? 0 : found->second;
}

// Keeps a pointer to the world for its frame counter, so the world must outlive this object. The
// fixture declares `notes` after `world` for that order.
Notifications::Notifications(const platform::World& world) : world_(&world) {
    LevelManager::OnLevelReady.add(this, &Notifications::onReady);
    LevelManager::OnLevelStart.add(this, &Notifications::onStart);
    LevelManager::OnLevelFinish.add(this, &Notifications::onFinish);
    LevelManager::OnSceneChangeProgressChanged.add(this, &Notifications::onProgress);
}

Notifications::~Notifications() {
    LevelManager::OnLevelReady.remove(this, &Notifications::onReady);
    LevelManager::OnLevelStart.remove(this, &Notifications::onStart);
    LevelManager::OnLevelFinish.remove(this, &Notifications::onFinish);
    LevelManager::OnSceneChangeProgressChanged.remove(this, &Notifications::onProgress);
}

// Empties the records but leaves the listeners connected, so a test can clear between two steps.
void Notifications::clear() {
    names.clear();
    results.clear();
    progress.clear();
    progressFrames.clear();
    readyFrames.clear();
}

void Notifications::onReady() {
    names.push_back("ready");
    readyFrames.push_back(world_->time().frameCount);
}

void Notifications::onStart() {
    names.push_back("start");
}

void Notifications::onFinish(const LevelData& data) {
    names.push_back("finish");
    results.push_back(data);
}

void Notifications::onProgress(float value) {
    names.push_back("progress");
    progress.push_back(value);
    progressFrames.push_back(world_->time().frameCount);
}

LevelFlowTest::LevelFlowTest() {
    registerProbeTypes();
    // An error thrown during a frame leaves `runFrame` and fails the test instead of ending up in
    // the log.
    world.setRethrowErrors(true);
    world.setSceneSource(scenes);
    world.setActiveSceneName("Stage");
}

LevelManager& LevelFlowTest::addManager(std::vector<ConfigRef> configs, std::int32_t minimum) {
    // The fields are set before the object joins the world, as content sets them.
    auto detached = platform::SceneObject::createDetached("Level Manager");
    auto& manager = detached->addComponent<LevelManager>();
    manager.minimumLevelToLoadAfterFirstFinish = minimum;
    manager.levelsConfigs = std::move(configs);
    // Attaching hands the object over to the world, so the returned reference is good for as long
    // as the world keeps that object.
    world.markSurvivesLoads(world.attach(std::move(detached)));
    return manager;
}

ProbeLevel* LevelFlowTest::currentProbe() const {
    // Null both when there is no current level and when the level is not a probe, so check it
    // before use.
    return dynamic_cast<ProbeLevel*>(LevelManager::CurrentLevel());
}

std::int32_t LevelFlowTest::storedLevel() {
    // What the store holds, not what the game reads from it (a negative number reads as 0).
    return platform::currentStore().getInt(GameManagementPlayerPrefs::kCurrentLevelKey, 0);
}

std::int32_t LevelFlowTest::storedTotal() {
    return GameManagementPlayerPrefs::PlayerTotalScore();
}

void LevelFlowTest::store(std::int32_t level, std::int32_t total) {
    // Both numbers go to the store installed at that moment. A level already built keeps the
    // number it read at initialisation.
    GameManagementPlayerPrefs::SetPlayerLevel(level);
    GameManagementPlayerPrefs::SetPlayerTotalScore(total);
}

}  // namespace levelflow
