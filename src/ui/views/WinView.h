#pragma once

// The screen of a won level: its start button builds and starts the next level.

#include "ui/views/StartButtonView.h"

namespace Brevant::UI::Views {

class WinView : public StartButtonView {};

}  // namespace Brevant::UI::Views
