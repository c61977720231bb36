#include "presentation/BuildingAnimations.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "board/GlobalValues.h"
#include "platform/Handle.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"

namespace {

// An absolute world height, well above anything on the board.
constexpr float kRiseHeight = 50.0f;
constexpr float kVanishSeconds = 0.1f;

// Rises, shrinks away, and is destroyed. A rise of zero seconds or less (the upper floors
// of a tall tower) completes at once.
void riseAndVanish(Building& building, float riseSeconds) {
    platform::SceneObject& o = building.object();
    if (!o.world()) return;
    platform::Handle<platform::SceneObject> ref(o);
    platform::Sequence::create(*o.world())
        .append(platform::tweens::moveY(o, kRiseHeight, std::max(riseSeconds, 0.0f))
                    .setEase(platform::Ease::InOutQuad))
        .append(platform::tweens::scale(o, platform::Vec3::zero(), kVanishSeconds)
                    .setEase(platform::Ease::InOutQuad))
        .onComplete([ref] {
            if (platform::SceneObject* target = ref.get()) target->world()->destroy(*target);
        });
}

}  // namespace

void BuildingAnimations::Delete(Building& b) {
    riseAndVanish(b, GlobalValues::Instance().buildingMovementTime);
    DeleteStackBuildings(b);
}

void BuildingAnimations::DeleteStackBuildings(Building& b) {
    if (!b.stackedBuilding) return;
    const std::vector<platform::Handle<Building>> stacked = b.GetAllStackedBuildings();
    const float n = static_cast<float>(stacked.size());
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        Building* floor = stacked[i].get();
        if (!floor) continue;
        // The lower a floor, the longer its rise, so the tower comes apart from the top.
        const float t = GlobalValues::Instance().buildingMovementTime;
        const float total = t + (t * n) * 0.3f;
        const float rise = total + (total * static_cast<float>(i + 1)) * -0.3f;
        riseAndVanish(*floor, rise);
    }
}
