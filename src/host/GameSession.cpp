/*
 * Sets up the process-wide state a game runs on and puts it back at the end. The constructor
 * remembers the current store and analytics settings, installs its own, and only then builds the
 * world on the content library. The destructor takes the world down first, so that whatever it
 * still writes goes to this session's store and analytics. Sessions that overlap must end in the
 * reverse order of their start, because each one restores what it found.
 */
#include "host/GameSession.h"

#include "analytics/Quillmark.h"
#include "board/LevelTemplates.h"
#include "host/GameTypes.h"
#include "level/GameManagementPlayerPrefs.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/tween/TweenSystem.h"
#include "stacking/BestSwipes.h"

namespace host {

using Brevant::Analytics::Scripts::Quillmark;
using Brevant::GameManager::Utils::GameManagementPlayerPrefs;

std::shared_ptr<platform::ContentLibrary> gameLibrary(const std::filesystem::path& content) {
    auto library = std::make_shared<platform::ContentLibrary>(content);
    addLevelTemplates(*library);
    return library;
}

namespace {

// Progress counts up, in any copy of the game: a level passed or points won in one copy add
// to what another copy stored meanwhile, and a best count of swipes keeps the best.
platform::MergeRules progressRules() {
    platform::MergeRules rules;
    // If this copy goes from level 4 to 5 while another has stored 6, the one level passed here is
    // added and 7 is kept.
    rules.key(GameManagementPlayerPrefs::kCurrentLevelKey, platform::Merge::Add)
        .key(GameManagementPlayerPrefs::kTotalScoreKey, platform::Merge::Add)
        .prefix(BestSwipes::kKeyPrefix, platform::Merge::Least);
    return rules;
}

// No level has a negative number: one that is stored is put back to the first, and said.
void resetNegativeLevel(platform::FileStore& store) {
    const auto level = store.find(GameManagementPlayerPrefs::kCurrentLevelKey);
    if (!level || *level >= 0) return;
    platform::Log::warning("the store " + store.path().string() + " holds level " +
                           std::to_string(*level) +
                           ", below the first; the game starts again from level 1");
    // Stored levels count from 0, so this is the level the warning calls 1.
    store.set(GameManagementPlayerPrefs::kCurrentLevelKey, 0);
}

}  // namespace

void sayProgressMovedOn(const platform::MovedOn& moved) {
    // Changes to other keys, such as the total score, are not announced. A kept level of 4 is told
    // as level 5, and the 1 is added in 64 bits so that a 32-bit maximum does not overflow.
    if (moved.key != GameManagementPlayerPrefs::kCurrentLevelKey) return;
    platform::Log::warning(
        "Another copy of Skystack moved your progress on: you play on from "
        "level " +
        std::to_string(std::int64_t{moved.kept} + 1));
}

GameSession::GameSession(const SessionOptions& options) {
    registerGameTypes(platform::TypeRegistry::global());
    // Has to be read before either branch below replaces the current store.
    previousStore_ = platform::sharedCurrentStore();
    if (options.store) {
        fileStore_ = std::make_shared<platform::FileStore>(
            *options.store, GameManagementPlayerPrefs::Keys(), progressRules());
        fileStore_->onMovedOn(sayProgressMovedOn);
        platform::setCurrentStore(fileStore_);
        // Done before the world exists, so that the game starts from the corrected number.
        resetNegativeLevel(*fileStore_);
    } else {
        platform::setCurrentStore(std::make_shared<platform::MemoryStore>());
    }
    previousAnalyticsToFile_ = Quillmark::FileOutputEnabled();
    previousAnalyticsFile_ = Quillmark::OutputPath();
    if (options.analyticsFile) Quillmark::SetOutputPath(*options.analyticsFile);
    // Without a file, output is switched off even if it was on before the session.
    Quillmark::SetFileOutputEnabled(options.analyticsFile.has_value());

    library_ = options.library ? options.library : gameLibrary(options.content);
    world_ = std::make_unique<platform::World>();
    world_->random().seed(options.seed);
    world_->tweens().seed(options.seed);
    world_->setSceneSource(library_);
    listEndNote_ = std::make_unique<LevelListEndNote>(*world_);
}

GameSession::~GameSession() {
    // The note was built on a reference to the world, so it goes first.
    listEndNote_.reset();
    world_.reset();
    // Flushed while the session's own path and setting are still in force; after the next lines
    // the output would follow the earlier ones.
    Quillmark::Flush();
    Quillmark::SetFileOutputEnabled(previousAnalyticsToFile_);
    Quillmark::SetOutputPath(previousAnalyticsFile_);
    platform::setCurrentStore(previousStore_);
}

void GameSession::boot(std::string_view bootScene) {
    world_->loadScene(bootScene);
}

}  // namespace host
