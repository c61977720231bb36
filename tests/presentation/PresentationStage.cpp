/*
 * Builds the small world the presentation tests run in and wires its parts together by hand. The
 * constructor registers the component types, then creates the tuning values, the camera director
 * with its cameras and animator, and the score label, leaving out what the options switch off. The
 * world owns the objects; the stage keeps plain pointers into it, which stay null for parts left
 * out.
 */
#include "presentation/PresentationStage.h"

#include "platform/AnimatorController.h"
#include "platform/Reflection.h"
#include "presentation/PresentationTypes.h"

namespace presentation_test {

std::shared_ptr<const platform::Template> noticeTemplate() {
    auto made = std::make_shared<platform::Template>("Notice");
    auto text = platform::SceneObject::createDetached("Text");
    text->addComponent<platform::TextLabel>().text = "?";
    made->root().adoptChild(std::move(text));
    return made;
}

std::shared_ptr<const platform::AnimatorController> cameraController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->setAssetName("CameraDirector");
    c->defaultState = "Start";
    c->states = {{"Start", "", 0.0f}, {"Game", "", 0.0f}, {"End", "", 0.0f}};
    // Each entry reads from-state, trigger, to-state. With "any" as the source, a trigger works
    // whichever state is current.
    c->transitions = {
        {"any", "OnStart", "Start"}, {"any", "InGame", "Game"}, {"any", "OnEnd", "End"}};
    return c;
}

Stage::Stage(const StageOptions& options) {
    registerPresentationTypes(platform::TypeRegistry::global());
    // Has the world pass on errors raised in components, so that they reach the test.
    world.setRethrowErrors(true);

    values = &world.createObject("GlobalValues").addComponent<GlobalValues>();
    values->buildingMovementTime = 0.5f;
    values->buildingHeight = 0.8f;
    if (options.noticeTemplate) values->notifier = noticeTemplate();

    if (options.director) {
        platform::SceneObject& o = world.createObject("CameraDirector");
        director = &o.addComponent<Handlers::TowerStackCameraHandler>();
        // Captures the director's object by reference and is used only inside this block, while
        // that reference is valid.
        const auto camera = [&](const char* name, platform::Vec3 position) {
            platform::SceneObject& c = world.createObject(name, &o);
            c.transform().setPosition(position);
            return &c.addComponent<platform::VirtualCamera>();
        };
        startCam = camera("StartCam", {0, 20, -20});
        endCam = camera("EndCam", {0, 30, -5});
        gameCam = camera("GameCam", {0, 12, -8});
        animator = &o.addComponent<platform::Animator>();
        animator->controller = cameraController();
        liveChoice = &o.addComponent<platform::StateDrivenCamera>();
        liveChoice->animator = animator;
        // Ties each animator state to a camera by name, so these names must match the states in
        // cameraController().
        liveChoice->instructions = {{"Start", startCam}, {"Game", gameCam}, {"End", endCam}};
        director->animator = animator;
        director->startCam = startCam;
        director->endCam = endCam;
        director->gameCamera = gameCam;
    }

    if (options.score) {
        platform::SceneObject& o = world.createObject("ScoreLabel");
        scoreLabel = &o.addComponent<platform::TextLabel>();
        scoreLabel->text = "0";
        // The score shares its object with the label; a Score on an object without one only warns
        // and leaves nothing to show.
        score = &o.addComponent<Score>();
    }
}

}  // namespace presentation_test
