#include "presentation/TowerLevelMarks.h"

#include <string>

#include "board/Building.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiPanel.h"

namespace {

// The top floor of the tower whose bottom is `bottom`.
const Building& topOf(const Building& bottom) {
    const Building* top = &bottom;
    Building::ForEachFloorUp(bottom, [&top](const Building& floor) { top = &floor; });
    return *top;
}

}  // namespace

void TowerLevelMarks::onUpdate(float) {
    const Grid* grid = getComponent<Grid>();
    platform::World* w = world();
    if (!grid || !w) return;
    const float floor = GlobalValues::Instance().buildingHeight;
    std::size_t used = 0;
    for (const auto& handle : grid->Buildings()) {
        const Building* bottom = handle.get();
        if (!bottom) continue;
        if (used == marks_.size() || !marks_[used]) {
            platform::SceneObject& mark = w->createObject("Level mark", &object());
            auto& label = mark.addComponent<platform::TextLabel>();
            label.fontSize = kFontSize;
            label.color = platform::Color::white();
            // A badge under the number: the nearer tower's covers a farther one's.
            auto& badge = mark.addComponent<platform::UiPanel>();
            badge.color = {0.11f, 0.17f, 0.27f, 0.78f};
            if (used == marks_.size()) {
                marks_.emplace_back(&mark);
            } else {
                marks_[used] = &mark;
            }
        }
        platform::SceneObject& mark = *marks_[used++];
        // Over the tower as it will stand: where its bottom is, as high as its top floor's
        // place (a double stack's copies drop from far above onto it).
        const platform::Vec3 base = bottom->transform().position();
        const float roof = base.y + topOf(*bottom).floorHeight - bottom->floorHeight + floor;
        mark.transform().setPosition(
            {base.x + kFromMiddle, roof + kAboveRoof, base.z - kFromMiddle});
        auto* label = mark.getComponent<platform::TextLabel>();
        const std::string text = std::to_string(bottom->level);
        if (label && label->text != text) label->text = text;
    }
    for (std::size_t i = used; i < marks_.size(); ++i) {
        if (platform::SceneObject* gone = marks_[i].get()) w->destroy(*gone);
    }
    marks_.resize(used);
}
