#pragma once

// The game booted from its content folder, as every host starts it: the game's types
// registered, a world on the content folder (level files served as board templates),
// seeded random streams, the progress store and the analytics output. The store and the
// analytics setting are process-wide; the session puts them back as they were when it
// ends.
//
//   host::SessionOptions options;
//   options.content = folder;            // options.store: none keeps progress in memory
//   host::GameSession session(options);
//   session.boot();                      // the boot scene: the level flow starts on the
//   session.world().runFrame(1 / 60.f);  // first frame

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "host/LevelListEnd.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"

namespace host {

struct SessionOptions {
    std::filesystem::path content;
    // A library on that content folder to share with other sessions (its templates and
    // assets are read once, scenes are built anew for each game; see gameLibrary); none:
    // the session reads the folder afresh.
    std::shared_ptr<platform::ContentLibrary> library;
    // The progress file; none: an in-memory store that the session forgets.
    std::optional<std::filesystem::path> store;
    // Seeds the world's random generator and its tweens' (shakes): one seed, one game.
    std::uint64_t seed = 0;
    // Where the analytics lines go; none: they are kept in memory only (the tools).
    std::optional<std::filesystem::path> analyticsFile;
};

// Tells the player (a warning) that another copy of the game, or another tab, passed levels
// meanwhile, so that this one plays on from the stored level.
void sayProgressMovedOn(const platform::MovedOn& moved);

// The content folder as the game's sessions read it: level files served as board templates.
std::shared_ptr<platform::ContentLibrary> gameLibrary(const std::filesystem::path& content);

class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::World& world() { return *world_; }
    platform::ContentLibrary& library() { return *library_; }
    // The progress file's store, when the session has one.
    const platform::FileStore* fileStore() const { return fileStore_.get(); }

    // Loads the boot scene now; the game manager boots the level flow on the first frame.
    void boot(std::string_view bootScene = "Boot");

private:
    std::shared_ptr<platform::IntStore> previousStore_;
    std::shared_ptr<platform::FileStore> fileStore_;
    bool previousAnalyticsToFile_ = true;
    std::filesystem::path previousAnalyticsFile_;
    std::shared_ptr<platform::ContentLibrary> library_;
    std::unique_ptr<platform::World> world_;
    // The win view's note that the level list is done, in every host.
    std::unique_ptr<LevelListEndNote> listEndNote_;
};

}  // namespace host
