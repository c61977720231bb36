/*
 * Plays the whole game shell from a test, standing in for the host's clock, screen and fingers.
 * The constructor boots the shell, swaps in the single level if there is one, and runs to the
 * start view, so a test begins where a player would. Input goes to the shell and takes effect in
 * the frames that follow, which is why taps and actions end by running some. What a test reads
 * back comes from the automation state, except for the buildings, which are read from the live
 * grid.
 */
#include "support/ShellGame.h"

#include <gtest/gtest.h>

#include "host/BoardJson.h"
#include "host/DailySource.h"
#include "host/LevelFiles.h"
#include "level/LevelManager.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "stacking/TowerStackingLevel.h"

namespace testing_support {
namespace {

using Brevant::GameManager::Level::LevelManager;

// `adjust` runs last, so it can override each option set here; an empty function is skipped.
host::ShellOptions shellOptions(bool firstSwipeGuide,
                                const std::function<void(host::ShellOptions&)>& adjust) {
    host::ShellOptions options;
    options.session.content = SKYSTACK_CONTENT_DIR;
    options.search = host::kWholePace;
    options.firstSwipeGuide = firstSwipeGuide;
    options.sharing.daily = host::localDaily();
    if (adjust) adjust(options);
    return options;
}

// The headless screen, 1080 x 1920 pixels, as a window of as many units.
constexpr WindowMetrics kScreen{1080, 1920, 1080, 1920};

}  // namespace

ShellGame::ShellGame(std::optional<LevelDescription> onlyLevel, bool firstSwipeGuide,
                     const std::function<void(host::ShellOptions&)>& adjust)
    : shell(shellOptions(firstSwipeGuide, adjust)),
      world(shell.world()),
      automation_(world, SKYSTACK_CONTENT_DIR),
      onlyLevel_(onlyLevel) {
    // The level manager comes with the boot scene, so the single level can only be put in after
    // the boot. It goes in before the first frame of the run to the start view.
    shell.boot();
    if (onlyLevel) {
        LevelManager* manager = LevelManager::Instance();
        // Thrown, since gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        if (!manager) throw std::runtime_error("the boot scene has no level manager");
        manager->levelsConfigs = Brevant::GameManager::Level::LevelConfigList{
            host::singleLevelConfig(shell.session().library(), *onlyLevel, "level.json")};
    }
    runUntil([this] { return view() == "TapToStartView"; }, "the start view");
}

ShellGame::~ShellGame() {
    EXPECT_EQ(log.messages(platform::LogLevel::Error), std::vector<std::string>{})
        << "the game logged errors";
}

// The clock moves on even when the shell declines the frame.
bool ShellGame::frame() {
    now_ += 1.0 / 60.0;
    return shell.frame(now_, drawing_).ran;
}

// The condition is checked before each frame, so one that already holds costs no frame. The limit
// is 60 * 60 * 10 = 36000 frames, or 600 s at 60 a second. Running out of them records a failure
// but does not throw: the caller goes on.
void ShellGame::runUntil(const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < 60 * 60 * 10; ++i) {
        if (done()) return;
        if (!frame()) now_ += 1.0;  // the shell sleeps: time passes all the same
    }
    ADD_FAILURE() << "timed out waiting for " << what;
}

void ShellGame::settle() {
    runUntil([this] { return !shell.wantsFrame(drawing_); }, "the game to come to rest");
}

// A missing button ends only this function, not the calling test. Down and up carry the same
// finger number and the same point, with no frame between them.
void ShellGame::tap(const std::string& name, bool thenSettle) {
    const nlohmann::ordered_json entry = button(name);
    ASSERT_FALSE(entry.is_null()) << "no button " << name << " on " << state().dump();
    const float x = entry["x"].get<float>() + entry["width"].get<float>() / 2;
    const float y = entry["y"].get<float>() + entry["height"].get<float>() / 2;
    const platform::Vec2 at = windowToScreen(kScreen, x, y);
    shell.fingerDown(7, at);
    shell.fingerUp(7, at);
    if (thenSettle) {
        settle();
    } else {
        frame();
    }
}

void ShellGame::perform(host::PlayerAction action) {
    shell.perform(action);
    settle();
}

nlohmann::ordered_json ShellGame::state() {
    return automation_.capture(kScreen, shell.automationExtra());
}

// An empty array means that no tower level is running or that its grid has no units yet; null
// means that the level's file was not found. The description must be that of the level being
// played, hence the single level first and the library's current file otherwise.
nlohmann::ordered_json ShellGame::buildings() {
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    const Grid* grid = level ? level->board() : nullptr;
    if (!grid || grid->GridUnits().empty()) return nlohmann::ordered_json::array();
    if (onlyLevel_) return describeBuildings(*grid, *onlyLevel_);
    const auto file = host::currentLevelFile(shell.session().library());
    return file ? describeBuildings(*grid, readLevelFile(*file)) : nlohmann::ordered_json(nullptr);
}

std::string ShellGame::view() {
    const nlohmann::ordered_json now = state();
    return now["view"].is_null() ? "" : now["view"].get<std::string>();
}

// The first entry wins when several share a name. The nullptr becomes a JSON null, which `tap`
// tests for.
nlohmann::ordered_json ShellGame::button(const std::string& name) {
    const nlohmann::ordered_json now = state();
    for (const auto& entry : now["buttons"]) {
        if (entry["name"] == name) return entry;
    }
    return nullptr;
}

}  // namespace testing_support
