/*
 * Exercises the camera director: shakes of the game camera, glides of the start and end cameras,
 * the choice of the live camera, and start-up with duplicates or missing parts. Most tests turn on
 * the director's tweening flag, which a shake or a start camera glide sets and which blocks
 * further shakes until it clears. The fixture first gives the game camera a known rest place, then
 * tests call the director and step frames until the flag falls, measuring time and distance on the
 * way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/StateDrivenCamera.h"
#include "presentation/PresentationStage.h"
#include "presentation/TowerStackCameraHandler.h"

namespace {

using Handlers::TowerStackCameraHandler;
using platform::Quat;
using platform::Vec3;
using presentation_test::kFrame;
using presentation_test::Stage;

// Compares axis by axis, so a failure shows which one is off. Callers widen the tolerance for
// places reached by a glide.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class CameraDirectorTest : public ::testing::Test {
protected:
    CameraDirectorTest() {
        // The board's own camera, where the game camera is meant to rest.
        platform::SceneObject& o = stage.world.createObject("StageCamera");
        o.transform().setPosition(kRest);
        o.transform().setEulerAngles({50, 0, 0});
        boardCamera = &o.addComponent<platform::VirtualCamera>();
        boardCamera->lens = {
            35.0f,          7.0f, 0.3f, 300.0f, 4.0f, {0.1f, -0.2f}, platform::GateFit::Overscan,
            {24.0f, 18.0f}, true, true};
        // Has to come after the placement and lens above are set, since it copies both to the game
        // camera and records the position as the place shakes return to.
        director().PrepareGameCamera(*boardCamera);

        platform::SceneObject& t = stage.world.createObject("GlideTarget");
        // Differs from the start and end cameras in position, so a glide that never ran cannot
        // pass for one that arrived.
        t.transform().setPosition({4, 15, -12});
        t.transform().setEulerAngles({30, 10, 0});
        glideTarget = &t.transform();
    }

    TowerStackCameraHandler& director() { return *stage.director; }
    Vec3 gameCameraAt() const { return stage.gameCam->transform().position(); }
    int framesUntilIdle() {
        // Returns 0 if the director is idle already and -1 if it never becomes idle, which the
        // time checks then reject.
        return stage.framesUntil([this] { return !director().tweening; });
    }
    // How far the game camera strays from its rest until the director is idle again.
    float farthestUntilIdle() {
        float farthest = 0.0f;
        stage.framesUntil([&] {
            // Measured before the idle check, so the place on the last frame counts too. With no
            // shake running, the position is still sampled once.
            farthest = std::max(farthest, platform::length(gameCameraAt() - kRest));
            return !director().tweening;
        });
        return farthest;
    }

    static constexpr Vec3 kRest{1, 10, -9};
    Stage stage;
    platform::VirtualCamera* boardCamera = nullptr;
    platform::Transform* glideTarget = nullptr;
};

TEST_F(CameraDirectorTest, PrepareGameCameraCopiesPlacementAndTheWholeLens) {
    expectNear(gameCameraAt(), kRest);
    EXPECT_LT(platform::angleBetween(stage.gameCam->transform().rotation(),
                                     boardCamera->transform().rotation()),
              0.01f);
    EXPECT_EQ(stage.gameCam->lens, boardCamera->lens);
    EXPECT_EQ(director().gameCameraPosition, kRest);
}

TEST_F(CameraDirectorTest, AShakeMovesTheCameraAndEndsAtRestAfterTwoTenthsOfASecond) {
    director().Shake();
    EXPECT_TRUE(director().tweening);
    // 0.2 s is 12 frames; one frame either way is allowed because the flag can only be seen to
    // change between frames.
    EXPECT_NEAR(framesUntilIdle() * kFrame, 0.2f, kFrame + 1e-4f);
    expectNear(gameCameraAt(), kRest);

    director().Shake();
    EXPECT_GT(farthestUntilIdle(), 0.05f);
}

TEST_F(CameraDirectorTest, NoShakeWhereThePlayerAsksForLessMotion) {
    stage.world.setReducedMotion(true);
    director().Shake();
    EXPECT_FALSE(director().tweening);
    // Exact equality holds because nothing has moved the camera since its position was copied from
    // the rest.
    EXPECT_EQ(farthestUntilIdle(), 0.0f);
    expectNear(gameCameraAt(), kRest);
}

TEST_F(CameraDirectorTest, TwoShakesInOneFrameShakeOnce) {
    director().Shake();
    director().Shake();
    // The second call finds the flag set and adds nothing; had it been queued, the sequence would
    // last 0.4 s.
    EXPECT_NEAR(director().tweens.duration(), 0.2f, 1e-5f);
    EXPECT_NEAR(framesUntilIdle() * kFrame, 0.2f, kFrame + 1e-4f);

    // The one sequence takes later shakes after it has played out.
    director().Shake();
    // The sequence keeps the part already played, so its total grows to 0.4 s while only the new
    // 0.2 s remains to run.
    EXPECT_NEAR(director().tweens.duration(), 0.4f, 1e-5f);
    EXPECT_NEAR(framesUntilIdle() * kFrame, 0.2f, kFrame + 1e-4f);
    expectNear(gameCameraAt(), kRest);
}

TEST_F(CameraDirectorTest, EveryShakeEndsAtThePreparedPlaceEvenAfterTheCameraWasMoved) {
    // Puts the camera far from its rest. The shake returns to the prepared position and not to
    // where it found the camera.
    stage.gameCam->transform().setPosition({40, 40, 40});
    director().Shake();
    framesUntilIdle();
    expectNear(gameCameraAt(), kRest);

    // Preparing again replaces the rest place, so later shakes end at the new one.
    director().PrepareGameCamera(*stage.startCam);
    const Vec3 newRest = stage.startCam->transform().position();
    director().Shake();
    framesUntilIdle();
    expectNear(gameCameraAt(), newRest);
}

TEST_F(CameraDirectorTest, AShakeDuringTheStartCamerasGlideIsDropped) {
    director().ChangeStartCameraPosition(*glideTarget);
    EXPECT_TRUE(director().tweening);
    director().Shake();
    // A zero length shows that the shake was dropped, not queued behind the glide. The glide
    // itself is not part of this sequence.
    EXPECT_EQ(director().tweens.duration(), 0.0f);
    for (int i = 0; i < 20; ++i) {
        stage.world.runFrame(kFrame);
        expectNear(gameCameraAt(), kRest);
    }

    // The glide's end clears the flag; the next shake plays.
    EXPECT_NEAR((20 + framesUntilIdle()) * kFrame, 1.0f, kFrame + 1e-4f);
    director().Shake();
    EXPECT_GT(farthestUntilIdle(), 0.05f);
}

TEST_F(CameraDirectorTest, TheStartCameraGlidesTheShortestWayInOneSecond) {
    platform::Transform& cam = stage.startCam->transform();
    // From 350 to 10 degrees is a turn of 20 degrees through 0. Blending the plain numbers would
    // pass 180 at half time and face the camera backwards.
    cam.setEulerAngles({30, 350, 0});
    const Vec3 from = cam.position();
    director().ChangeStartCameraPosition(*glideTarget);
    stage.world.runFor(0.5f, kFrame);
    // In-out quadratic is halfway at half time; the turn from 350 to 10 degrees passes 0.
    expectNear(cam.position(), platform::lerp(from, glideTarget->position(), 0.5f), 1e-3f);
    EXPECT_LT(platform::angleBetween(cam.rotation(), Quat::fromEulerDegrees({30, 0, 0})), 0.5f);
    EXPECT_TRUE(director().tweening);

    // The extra frame makes sure the glide has ended despite rounding in the summed frame times.
    stage.world.runFor(0.5f + kFrame, kFrame);
    expectNear(cam.position(), glideTarget->position(), 1e-3f);
    EXPECT_LT(platform::angleBetween(cam.rotation(), glideTarget->rotation()), 0.01f);
    EXPECT_FALSE(director().tweening);
}

TEST_F(CameraDirectorTest, AGlideDuringAShakeIsClearedByWhicheverEndsFirst) {
    director().Shake();
    stage.world.runFrame(kFrame);
    director().ChangeStartCameraPosition(*glideTarget);
    // The shake's return ends first, at 0.2 s, and clears the flag while the glide goes on.
    EXPECT_NEAR((1 + framesUntilIdle()) * kFrame, 0.2f, kFrame + 1e-4f);
    // The glide began one frame after the shake and has run only about 11 of its 60 frames, so the
    // start camera must still be well short of the target.
    EXPECT_GT(platform::length(stage.startCam->transform().position() - glideTarget->position()),
              0.5f);

    director().Shake();  // allowed again: the flag is clear
    EXPECT_TRUE(director().tweening);
    EXPECT_NEAR(framesUntilIdle() * kFrame, 0.2f, kFrame + 1e-4f);
}

TEST_F(CameraDirectorTest, TheEndCamerasGlideLeavesShakesAlone) {
    director().ChangeEndCameraPosition(*glideTarget);
    // Unlike the start camera's glide, this one leaves the flag clear, so the shake below is
    // accepted while the end camera is moving.
    EXPECT_FALSE(director().tweening);
    director().Shake();
    EXPECT_NEAR(framesUntilIdle() * kFrame, 0.2f, kFrame + 1e-4f);
    stage.world.runFor(1.0f, kFrame);
    expectNear(stage.endCam->transform().position(), glideTarget->position(), 1e-3f);
    EXPECT_LT(platform::angleBetween(stage.endCam->transform().rotation(), glideTarget->rotation()),
              0.01f);
}

TEST_F(CameraDirectorTest, TheThreeTriggersChooseTheLiveCamera) {
    // Asks the world which camera is live right after each trigger, with no frame run in between,
    // so the switch has to show at once.
    const auto live = [this] { return platform::StateDrivenCamera::liveCameraIn(stage.world); };
    director().EnableInGameCamera();
    EXPECT_EQ(live(), stage.gameCam);
    director().EnableEndCamera();
    EXPECT_EQ(live(), stage.endCam);
    director().EnableStartCamera();
    EXPECT_EQ(live(), stage.startCam);
    EXPECT_EQ(TowerStackCameraHandler::InGame, platform::Animator::StringToHash("InGame"));
}

TEST(CameraDirectorStartUp, ALaterDirectorRemovesItsOwnObjectAndTheFirstStays) {
    Stage stage;
    TowerStackCameraHandler* first = stage.director;
    EXPECT_EQ(TowerStackCameraHandler::Instance.get(), first);
    EXPECT_TRUE(first->object().survivesSceneLoads());

    platform::SceneObject& other = stage.world.createObject("SecondDirector");
    auto& second = other.addComponent<TowerStackCameraHandler>();
    EXPECT_TRUE(static_cast<bool>(second.tweens));  // made on a duplicate too
    // The handle can still be asked after its object is gone, whereas the plain references to the
    // second director must not be used after the next frame.
    platform::Handle<platform::SceneObject> otherRef(other);
    stage.world.runFrame(kFrame);
    EXPECT_FALSE(otherRef.live());
    EXPECT_EQ(TowerStackCameraHandler::Instance.get(), first);
}

TEST(CameraDirectorStartUp, WithoutCamerasNothingFailsAndShakesStayPossible) {
    Stage stage;
    TowerStackCameraHandler& d = *stage.director;
    platform::SceneObject& t = stage.world.createObject("Target");
    d.startCam = nullptr;
    d.gameCamera = nullptr;
    d.animator = nullptr;
    platform::LogCapture log;
    d.ChangeStartCameraPosition(t.transform());
    d.Shake();
    d.Shake();
    d.EnableInGameCamera();
    EXPECT_FALSE(d.tweening);
    // Four calls run into three missing parts: the start camera, the game camera and the animator.
    // The second shake repeats a gap already reported, so three warnings remain. The flag must
    // also stay clear, or later shakes would be blocked for good.
    EXPECT_EQ(log.messages(platform::LogLevel::Warning).size(), 3u);
}

TEST_F(CameraDirectorTest, TheGameCameraFollowsTheStageCameraAndTheStartCameraStandsBehindIt) {
    // Not live: the game camera is placed at once.
    platform::Transform& board = boardCamera->transform();
    board.setPosition({0, 12, -6});
    board.setEulerAngles({60, 0, 0});
    stage.world.runFrame(kFrame);
    expectNear(gameCameraAt(), {0, 12, -6});
    EXPECT_LT(platform::angleBetween(stage.gameCam->transform().rotation(), board.rotation()),
              0.01f);
    // The start camera farther out along the line from the board's middle (the origin here).
    const Vec3 start = stage.startCam->transform().position();
    EXPECT_GT(platform::length(start), platform::length(Vec3{0, 12, -6}));
    // A dot product of 1 between unit vectors means the same direction, so the start camera lies
    // on the line from the origin through the game camera, and the length check puts it farther
    // out.
    EXPECT_NEAR(platform::dot(platform::normalized(start), platform::normalized(Vec3{0, 12, -6})),
                1.0f, 1e-4f);

    // Live: a glide, and a shake on its way is dropped.
    director().EnableInGameCamera();
    // Lets a frame pass with the game camera live before the board's camera moves, so the glide
    // that follows comes from that move.
    stage.world.runFrame(kFrame);
    board.setPosition({0, 14, -4});
    stage.world.runFrame(kFrame);
    EXPECT_TRUE(director().tweening);
    const float glide = static_cast<float>(framesUntilIdle()) * kFrame;
    // The limits only require a visible glide of roughly half a second, 18 to 36 frames, and not
    // an exact length.
    EXPECT_GT(glide, 0.3f);
    EXPECT_LT(glide, 0.6f);
    expectNear(gameCameraAt(), {0, 14, -4}, 1e-3f);
}

}  // namespace
