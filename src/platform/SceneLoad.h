#pragma once

// Asynchronous scene loading. World::loadSceneAsync reads and builds the new scene at
// once, detached, so that a bad file fails at the request and the loaded scenes stay as
// they were; the swap itself happens over the next frames (World::sceneLoadFrames), with
// the progress readable on every frame. See World.h for where in the frame it happens.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"

namespace platform {

class SceneObject;

// Raised for scene names that do not resolve and for scene files that cannot be built.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where scenes come from: the content folder in the game, anything in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // The root objects of the named scene, detached. Throws SceneError (or ContentError)
    // when there is no such scene or it cannot be built.
    virtual std::vector<std::unique_ptr<SceneObject>> buildScene(std::string_view name) = 0;
};

class SceneLoadState : public Trackable {
public:
    explicit SceneLoadState(std::string name) : sceneName_(std::move(name)) {}

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    // Raised once, between frames, after the new scene's components have been created and
    // enabled. The argument is this load.
    Event<SceneLoadState&> completed;

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    int framesRun_ = 0;
    std::vector<std::unique_ptr<SceneObject>> staged_;
};

// What a load request returns; shared so that the requester may keep it after completion.
using SceneLoad = std::shared_ptr<SceneLoadState>;

// Refuses names that could leave the scene folder: empty, with a path separator, or "..".
void checkSceneName(std::string_view name);

}  // namespace platform
