/*
 * Stores a value before publishing the model, so listeners read the new one; setting an equal
 * value publishes again.
 */
#include "ui/model/UIDataModel.h"

namespace Brevant::UI::Model {

void UIDataModel::TestField(std::int32_t value) {
    testField = value;
    Update();
}

void UIDataModel::Update() {
    if (onDataUpdated.hasListeners()) onDataUpdated.raise(*this);
}

}  // namespace Brevant::UI::Model
