/*
 * Answers a data update by throwing NotImplementedError, whatever the model holds.
 */
#include "ui/views/DefaultLoadingView.h"

#include "ui/views/NotImplementedError.h"

namespace Brevant::UI::Views {

void DefaultLoadingView::UpdateUI(const Model::UIDataModel&) {
    throw NotImplementedError();
}

}  // namespace Brevant::UI::Views
