#pragma once

#include <cstddef>

namespace platform {

class World;

// Runs the world's tweens; World::runFrame calls update() in its tween phase.
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(&world) {}

    void update(float deltaTime);
    // Stops every tween at once, without completion callbacks.
    void killAll();
    bool anyPlaying() const;
    std::size_t playingCount() const;

private:
    World* world_;
};

}  // namespace platform
