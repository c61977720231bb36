#pragma once

// Level files in the game's level flow, for hosts: one file played as the game's only
// level (`skystack sim LEVEL_FILE`), and the file behind the level being played, for its
// name and palette letters.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "format/LevelFile.h"
#include "platform/content/ContentLibrary.h"
#include "stacking/TowerStackingLevelConfig.h"

namespace host {

// The shipped stacking configuration that a level file is played in when it is the only
// level: its level template, scene, views and ground, with the file's board.
inline constexpr const char* kSingleLevelBase = "stacking/01-first-steps";

// A configuration that plays `level` as its board: a copy of kSingleLevelBase with the
// level compiled against the library's decorations, named `assetName` (the file, for the
// level manager's messages). Make the level manager's list this one configuration (see
// GameDriver::boot) and the game boots, starts and finishes it like any other.
// Throws LevelFileError when the level names a decoration the library lacks,
// platform::ContentError when the base cannot be read, std::runtime_error when the base is
// no stacking level.
std::shared_ptr<LevelConfigs::TowerStackingLevelConfig> singleLevelConfig(
    platform::ContentLibrary& library, const LevelDescription& level, const std::string& assetName);

// A configuration for a board that no file holds (a board from a link, the daily board), made
// as singleLevelConfig makes one, that keeps the description it was made from: the hosts find
// it where they would read the level's file (LevelFileCache::current). `title` is shown in
// place of "Level 7 · name" (LevelInfo::title).
class DescribedLevelConfig : public LevelConfigs::TowerStackingLevelConfig {
public:
    DescribedLevelConfig(const LevelConfigs::TowerStackingLevelConfig& base, LevelDescription level)
        : LevelConfigs::TowerStackingLevelConfig(base), description(std::move(level)) {}
    LevelDescription description;
};
std::shared_ptr<DescribedLevelConfig> describedLevelConfig(platform::ContentLibrary& library,
                                                           LevelDescription level,
                                                           const std::string& title);

// The level file behind the current level configuration's board: the content folder's
// "levels/<name>.json" of the board template "levels/<name>". None when the current level
// is no stacking level, has no board, or has a board made otherwise (singleLevelConfig's).
std::optional<std::filesystem::path> currentLevelFile(const std::filesystem::path& contentFolder);
std::optional<std::filesystem::path> currentLevelFile(const platform::ContentLibrary& library);

// The level file behind the current level (currentLevelFile), read once per file: for hosts
// that look at the level being played on every frame.
class LevelFileCache {
public:
    explicit LevelFileCache(std::filesystem::path contentFolder)
        : content_(std::move(contentFolder)) {}

    // The current level's file, or the description of a board that no file holds
    // (DescribedLevelConfig); null when there is none or it cannot be read (the reason goes to
    // the log, once per file).
    const LevelDescription* current();

private:
    std::filesystem::path content_;
    std::map<std::filesystem::path, std::optional<LevelDescription>> files_;
};

}  // namespace host
