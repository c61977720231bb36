/*
 * Builds level configurations around a compiled board, and finds the description behind the level
 * being played. Both builders copy one base configuration and replace the copy's board, which
 * leaves the base as it was. In the other direction the name of the board's template leads to a
 * file path, unless the configuration carries its own description. The cache joins the two ways
 * and remembers each file's outcome, failures included.
 */
#include "host/LevelFiles.h"

#include <stdexcept>

#include "board/LevelInfo.h"
#include "board/LevelTemplates.h"
#include "level/LevelManager.h"
#include "platform/Log.h"

namespace host {

namespace {

using Brevant::GameManager::Level::LevelManager;

// The result is const, so callers copy it before they set a board or a name. The cast gives null
// for an asset of another type, which ends in the exception.
std::shared_ptr<const LevelConfigs::TowerStackingLevelConfig> singleLevelBase(
    platform::ContentLibrary& library) {
    auto base = std::dynamic_pointer_cast<const LevelConfigs::TowerStackingLevelConfig>(
        library.loadAsset(kSingleLevelBase));
    if (!base) {
        throw std::runtime_error(std::string("the asset ") + kSingleLevelBase +
                                 " is not a stacking level");
    }
    return base;
}

}  // namespace

std::shared_ptr<LevelConfigs::TowerStackingLevelConfig> singleLevelConfig(
    platform::ContentLibrary& library, const LevelDescription& level,
    const std::string& assetName) {
    auto config =
        std::make_shared<LevelConfigs::TowerStackingLevelConfig>(*singleLevelBase(library));
    config->gridPrefab = platform::Prefab<Grid>(compileLevel(level, library));
    config->setAssetName(assetName);
    return config;
}

std::shared_ptr<DescribedLevelConfig> describedLevelConfig(platform::ContentLibrary& library,
                                                           LevelDescription level,
                                                           const std::string& title) {
    // Compiled before `level` is moved into the configuration below; in the other order the
    // compiler would get a moved-from description.
    const std::shared_ptr<platform::Template> board = compileLevel(level, library);
    if (auto* info = board->root().getComponent<LevelInfo>()) info->title = title;
    auto config =
        std::make_shared<DescribedLevelConfig>(*singleLevelBase(library), std::move(level));
    config->gridPrefab = platform::Prefab<Grid>(board);
    config->setAssetName(title);
    return config;
}

std::optional<std::filesystem::path> currentLevelFile(const std::filesystem::path& contentFolder) {
    const auto* config = dynamic_cast<const LevelConfigs::TowerStackingLevelConfig*>(
        LevelManager::CurrentLevelConfig());
    if (!config || !config->gridPrefab) return std::nullopt;
    // Level files are served as the board templates "levels/<name>" (board/LevelTemplates.h).
    const std::string& name = config->gridPrefab.get()->name();
    const std::string folder = std::string(kLevelTemplateFolder) + "/";
    // A search from position 0 backwards can match only at the start, so this is a prefix test.
    if (name.rfind(folder, 0) != 0) return std::nullopt;  // a board made some other way
    // The ending is appended, not swapped in, so a name with a dot in it stays whole: "levels/a.b"
    // gives "levels/a.b.json".
    return contentFolder / (name + ".json");
}

std::optional<std::filesystem::path> currentLevelFile(const platform::ContentLibrary& library) {
    return currentLevelFile(library.root());
}

// The pointer leads into the current configuration or into files_. Entries are not erased and map
// nodes do not move when others are added, so a pointer to a cached description lasts as long as
// the cache; one into a configuration lasts only as long as that configuration.
const LevelDescription* LevelFileCache::current() {
    if (const auto* described =
            dynamic_cast<const DescribedLevelConfig*>(LevelManager::CurrentLevelConfig()))
        return &described->description;
    const std::optional<std::filesystem::path> file = currentLevelFile(content_);
    if (!file) return nullptr;
    auto found = files_.find(*file);
    if (found == files_.end()) {
        // Stays empty when the read fails, and is stored all the same: without that entry a
        // damaged file would be read and logged again on every call.
        std::optional<LevelDescription> read;
        try {
            read = readLevelFile(*file);
        } catch (const LevelFileError& e) {
            platform::Log::warning(e.what());
        }
        found = files_.emplace(*file, std::move(read)).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace host
