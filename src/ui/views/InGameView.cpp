/*
 * Accepts data updates and ignores them, so publishing a model changes nothing here.
 */
#include "ui/views/InGameView.h"

namespace Brevant::UI::Views {

void InGameView::UpdateUI(const Model::UIDataModel&) {}

}  // namespace Brevant::UI::Views
