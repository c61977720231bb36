#include "host/LevelFiles.h"

#include <stdexcept>

#include "board/LevelTemplates.h"
#include "level/LevelManager.h"

namespace host {

std::shared_ptr<LevelConfigs::TowerStackingLevelConfig> singleLevelConfig(
    platform::ContentLibrary& library, const LevelDescription& level,
    const std::string& assetName) {
    const auto base = std::dynamic_pointer_cast<const LevelConfigs::TowerStackingLevelConfig>(
        library.loadAsset(kSingleLevelBase));
    if (!base) {
        throw std::runtime_error(std::string("the asset ") + kSingleLevelBase +
                                 " is not a stacking level");
    }
    auto config = std::make_shared<LevelConfigs::TowerStackingLevelConfig>(*base);
    config->gridPrefab = platform::Prefab<Grid>(compileLevel(level, library));
    config->setAssetName(assetName);
    return config;
}

std::optional<std::filesystem::path> currentLevelFile(const platform::ContentLibrary& library) {
    const auto* config = dynamic_cast<const LevelConfigs::TowerStackingLevelConfig*>(
        Brevant::GameManager::Level::LevelManager::CurrentLevelConfig());
    if (!config || !config->gridPrefab) return std::nullopt;
    // Level files are served as the board templates "levels/<name>" (board/LevelTemplates.h).
    const std::string& name = config->gridPrefab.get()->name();
    const std::string folder = std::string(kLevelTemplateFolder) + "/";
    if (name.rfind(folder, 0) != 0) return std::nullopt;  // a board made some other way
    return library.root() / (name + ".json");
}

}  // namespace host
