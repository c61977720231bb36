#pragma once

#include "platform/Component.h"

// Marks the ground template of a stacking level; it has no behaviour.
class Ground : public platform::Component {};
