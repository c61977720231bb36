#pragma once

// The level of every free tower, written as a number on its roof, so that a player can see
// which towers are of one level and will double when they stack. One world label per free
// building (kept under the board's object), standing just above the front right corner of
// its tower's roof (the colour's mark has the middle), so that it covers no other tower
// from any pitch the camera takes, and following it while it moves; labels of towers that
// have gone are removed.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

class Grid;

namespace platform {
class SceneObject;
}

class TowerLevelMarks : public platform::Component {
public:
    // Font units of the number: about a third of a cell tall.
    static constexpr float kFontSize = 56.0f;
    // How far above its tower's roof a number stands, in world units.
    static constexpr float kAboveRoof = 0.12f;
    // And how far from the roof's middle toward its right (+x) and front (-z) edges.
    static constexpr float kFromMiddle = 0.27f;

protected:
    void onUpdate(float deltaTime) override;

private:
    std::vector<platform::Handle<platform::SceneObject>> marks_;
};
