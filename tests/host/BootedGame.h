#pragma once

// The shipped game booted headless on its own content, the way the hosts boot it: the
// game's types, the content library with the level files as board templates, a fresh
// in-memory progress store (put back afterwards), and the boot scene. For the tests of the
// host pieces that watch a real game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "board/LevelTemplates.h"
#include "level/GameTypes.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "turn/CommandHandler.h"

namespace testing_support {

class BootedGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    BootedGame()
        : previousStore_(platform::sharedCurrentStore()),
          previousSink_(platform::Log::setSink([](platform::LogLevel level, std::string_view) {
              // The game's info lines (cell probes, points) are noise in test output.
              EXPECT_NE(level, platform::LogLevel::Error);
          })) {
        registerGameTypes(platform::TypeRegistry::global());
        platform::setCurrentStore(std::make_shared<platform::MemoryStore>());
        library_ = std::make_shared<platform::ContentLibrary>(SKYSTACK_CONTENT_DIR);
        addLevelTemplates(*library_);
        world = std::make_unique<platform::World>();
        world->setSceneSource(library_);
        world->loadScene("Boot");
    }
    ~BootedGame() {
        world.reset();
        platform::setCurrentStore(previousStore_);
        platform::Log::setSink(previousSink_);
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // Runs frames until `done` or ten minutes of game time; answers whether it got there.
    bool runUntil(const std::function<bool()>& done) {
        return world->runUntil(done, kFrame, 60 * 600);
    }
    // The first button that takes a tap now, or nullptr.
    platform::UiButton* tappableButton() const {
        for (platform::UiButton* button : world->ui().buttons()) {
            if (button->acceptsTaps() && button->screenCenter()) return button;
        }
        return nullptr;
    }
    // A finger tap on the button, as a player's.
    void tap(const platform::UiButton& button) {
        world->touch().queueFingerDown(0, *button.screenCenter());
        world->touch().queueFingerUp(0, *button.screenCenter());
        world->runFrame(kFrame);
    }
    // A stroke across the middle of the screen, 200 pixels long.
    void stroke(platform::Vec2 direction) {
        const platform::Vec2 start = world->screen().size() * 0.5f;
        world->touch().queueFingerDown(0, start);
        world->runFrame(kFrame);
        world->touch().queueFingerUp(0, start + direction * 200.0f);
        world->runFrame(kFrame);
    }

    std::unique_ptr<platform::World> world;

private:
    std::shared_ptr<platform::IntStore> previousStore_;
    platform::Log::Sink previousSink_;
    std::shared_ptr<platform::ContentLibrary> library_;
};

}  // namespace testing_support
