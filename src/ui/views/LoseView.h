#pragma once

// The screen of a lost level: its start button builds and starts the next start, which
// plays the level again.

#include "ui/views/StartButtonView.h"

namespace Brevant::UI::Views {

class LoseView : public StartButtonView {};

}  // namespace Brevant::UI::Views
