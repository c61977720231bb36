// No tower hides another: on every shipped level, at its start and after each swipe of its
// recorded solution, at least half of every free tower shows through the game camera, in
// the default portrait window and in a phone's portrait view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TowersShown.h"
#include "board/Grid.h"
#include "headless/EglContext.h"
#include "platform/ui/Screen.h"
#include "presentation/TowerStackCameraHandler.h"
#include "render/gl/IdPass.h"
#include "support/OneLevelGame.h"
#include "support/ShippedLevels.h"

namespace {

// A tower showing exactly this share passes, since only smaller shares are reported.
constexpr double kLeastShown = 0.5;

struct ScreenSize {
    int width, height;
    const char* name;
};

class TowersShownTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<headless::EglContext>();
        // GL calls need a current context, so the pass is made after the context and released
        // before it.
        pass = std::make_unique<render::gl::IdPass>();
    }
    static void TearDownTestSuite() {
        pass.reset();
        context.reset();
    }

    // The towers that show less than they must, described with where and when.
    static std::vector<std::string> hidden(testing_support::OneLevelGame& game, ScreenSize size,
                                           const std::string& when) {
        const Grid* grid = game.world.findFirst<Grid>();
        const auto* director = Handlers::TowerStackCameraHandler::Instance.get();
        const platform::VirtualCamera* camera = director ? director->GameCamera() : nullptr;
        // Reported as a failure of its own, because an empty result would read as every tower
        // being visible.
        if (!grid || !camera) return {when + ": no board or no camera"};
        std::vector<std::string> found;
        // Measures the world and the camera pose as they are at the call, so the game should have
        // come to rest first.
        for (const TowerShown& tower :
             measureTowersShown(*pass, game.world, *grid, game.level, render::poseOf(*camera),
                                {size.width, size.height, 1.0f})) {
            if (tower.shown.share() < kLeastShown) found.push_back(when + ": " + describe(tower));
        }
        return found;
    }

    // Static because GoogleTest builds a new fixture object for each test, while the suite's
    // set-up runs once and has no object to store these in.
    static inline std::unique_ptr<headless::EglContext> context;
    static inline std::unique_ptr<render::gl::IdPass> pass;
};

TEST_F(TowersShownTest, EveryFreeTowerShowsAtLeastHalfThroughEachShippedSolution) {
    for (const ScreenSize size :
         {ScreenSize{540, 960, "540x960 window"}, ScreenSize{390, 844, "390x844 phone"}}) {
        for (const auto& file : testing_support::shippedLevels()) {
            testing_support::OneLevelGame game(readLevelFile(file));
            // The size is set before the game runs to rest, so the view settles at the same size
            // that hidden() measures with.
            game.world.screen().setSize(size.width, size.height);
            game.driver.runToRest();
            const std::string where = file.filename().string() + " in the " + size.name;
            std::vector<std::string> failures = hidden(game, size, where + " at the start");
            std::string played;
            // A level without a recorded solution is checked at its start only. For "R U" the
            // towers are measured three times: at the start, after "R" and after "RU".
            for (const char swipe : game.level.solution.value_or("")) {
                if (swipe == ' ') continue;
                game.play(std::string(1, swipe));
                played += swipe;
                const auto more = hidden(game, size, where + " after " + played);
                failures.insert(failures.end(), more.begin(), more.end());
            }
            // ADD_FAILURE does not stop the test, so one run lists the hidden towers of all levels
            // in both sizes.
            for (const std::string& failure : failures)
                ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
