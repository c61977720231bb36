#pragma once

// The tap-to-start screen: its start button starts the level that is ready.

#include "ui/views/StartButtonView.h"

namespace Brevant::UI::Views {

class TapToStartView : public StartButtonView {};

}  // namespace Brevant::UI::Views
