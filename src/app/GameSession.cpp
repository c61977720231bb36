/*
 * Sets up the process-wide store and analytics output first, then the content library, then the
 * world that runs on them. The destructor undoes this in the opposite order.
 */
#include "app/GameSession.h"

#include "analytics/Quillmark.h"
#include "board/LevelTemplates.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameTypes.h"
#include "platform/Reflection.h"
#include "platform/tween/TweenSystem.h"

using Brevant::Analytics::Scripts::Quillmark;
using Brevant::GameManager::Utils::GameManagementPlayerPrefs;

GameSession::GameSession(const SessionOptions& options) {
    registerGameTypes(platform::TypeRegistry::global());
    // Must be read before either branch below replaces the current store.
    previousStore_ = platform::sharedCurrentStore();
    if (options.store) {
        fileStore_ = std::make_shared<platform::FileStore>(*options.store,
                                                           GameManagementPlayerPrefs::Keys());
        platform::setCurrentStore(fileStore_);
    } else {
        platform::setCurrentStore(std::make_shared<platform::MemoryStore>());
    }
    previousAnalyticsToFile_ = Quillmark::FileOutputEnabled();
    previousAnalyticsFile_ = Quillmark::OutputPath();
    if (options.analyticsFile) Quillmark::SetOutputPath(*options.analyticsFile);
    // Without a file, output to files is switched off and the earlier path is left alone.
    Quillmark::SetFileOutputEnabled(options.analyticsFile.has_value());

    library_ = std::make_shared<platform::ContentLibrary>(options.content);
    // The templates are in the library before the world gets it as its scene source.
    addLevelTemplates(*library_);
    world_ = std::make_unique<platform::World>();
    world_->random().seed(options.seed);
    world_->tweens().seed(options.seed);
    world_->setSceneSource(library_);
}

GameSession::~GameSession() {
    // The world goes first, while the session's store and analytics are still in place for its
    // teardown. The flush must come before the old path returns, so that pending lines are not
    // left for the earlier output.
    world_.reset();
    Quillmark::Flush();
    Quillmark::SetFileOutputEnabled(previousAnalyticsToFile_);
    Quillmark::SetOutputPath(previousAnalyticsFile_);
    platform::setCurrentStore(previousStore_);
}

void GameSession::boot(std::string_view bootScene) {
    world_->loadScene(bootScene);
}
