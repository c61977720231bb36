#pragma once

// The game booted from its content folder, for the hosts: a world on the game's content
// (level files served as board templates), the progress store and the analytics output.
// The store and the analytics settings are put back as they were when the session ends.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Store.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"

struct SessionOptions {
    std::filesystem::path content;
    // The progress file; none: an in-memory store that the session forgets.
    std::optional<std::filesystem::path> store;
    std::uint64_t seed = 0;
    // Where the analytics lines go; none: they are kept in memory only (the tools).
    std::optional<std::filesystem::path> analyticsFile;
};

class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::World& world() { return *world_; }
    // The progress file's store, when the session has one.
    const platform::FileStore* fileStore() const { return fileStore_.get(); }
    platform::ContentLibrary& library() { return *library_; }

    // Loads the boot scene: the game manager boots the level flow on the first frame.
    void boot(std::string_view bootScene = "Boot");

private:
    std::shared_ptr<platform::IntStore> previousStore_;
    std::shared_ptr<platform::FileStore> fileStore_;
    bool previousAnalyticsToFile_ = true;
    std::filesystem::path previousAnalyticsFile_;
    std::shared_ptr<platform::ContentLibrary> library_;
    std::unique_ptr<platform::World> world_;
};
