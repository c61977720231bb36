#pragma once

// Where a stacking level puts its board and its ground. Configurations point at a
// template carrying one; only its two placements are read, it is never copied.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

class TowerStackingEnvironment : public platform::Component {
public:
    platform::Handle<platform::SceneObject> gridPlacement;
    platform::Handle<platform::SceneObject> groudnPlacement;
};
