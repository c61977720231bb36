#pragma once

// A world with what the presentation needs around it: the tuning values, the camera
// director with its three cameras and animator, a score label and the notice template,
// on the virtual clock.

#include <memory>

#include "board/GlobalValues.h"
#include "platform/Animator.h"
#include "platform/StateDrivenCamera.h"
#include "platform/Template.h"
#include "platform/TextLabel.h"
#include "platform/VirtualCamera.h"
#include "platform/World.h"
#include "presentation/Score.h"
#include "presentation/TowerStackCameraHandler.h"

namespace presentation_test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct StageOptions {
    bool director = true;
    bool score = true;
    bool noticeTemplate = true;
};

class Stage {
public:
    explicit Stage(const StageOptions& options = {});

    // Runs frames until `done` answers true; returns the number of frames run, or -1.
    template <class Done>
    int framesUntil(Done done, int maxFrames = 1000) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (done()) return frames;
            world.runFrame(kFrame);
        }
        return -1;
    }

    platform::World world;
    GlobalValues* values = nullptr;
    Handlers::TowerStackCameraHandler* director = nullptr;
    platform::VirtualCamera* startCam = nullptr;
    platform::VirtualCamera* endCam = nullptr;
    platform::VirtualCamera* gameCam = nullptr;
    platform::Animator* animator = nullptr;
    platform::StateDrivenCamera* liveChoice = nullptr;
    Score* score = nullptr;
    platform::TextLabel* scoreLabel = nullptr;
};

// "Notice": a root with a "Text" child that holds the label.
std::shared_ptr<const platform::Template> noticeTemplate();

// The camera director's animator content: "Start", "Game" and "End", entered from any
// state on "OnStart", "InGame" and "OnEnd".
std::shared_ptr<const platform::AnimatorController> cameraController();

}  // namespace presentation_test
