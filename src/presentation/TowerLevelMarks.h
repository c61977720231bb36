#pragma once

// The level of every free tower, written as a number on its roof, so that a player can see
// which towers are of one level and will double when they stack. One world label per free
// building (kept under the board's object), standing just above the top of its tower, over
// the roof's far half (the colour's mark has its middle), and following it while it moves;
// labels of towers that have gone are removed.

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
    static constexpr float kAboveRoof = 0.28f;
    // And how far toward the board's far side (+z), in world units.
    static constexpr float kBehindMiddle = 0.4f;

protected:
    void onUpdate(float deltaTime) override;

private:
    std::vector<platform::Handle<platform::SceneObject>> marks_;
};
