// What the player sees of a move, building by building: the glide to a cell, the hop onto
// a tower, the carried floors following one after another, and the copies of a double
// stack dropping from the sky. The state changes of a stacking happen at once, when the
// move is resolved; the notices, the dust and the copies come from tween completions.

#include <algorithm>
#include <memory>

#include "board/Building.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "presentation/Notifier.h"
#include "presentation/TowerStackCameraHandler.h"
#include "turn/CommandHandler.h"

using platform::Ease;
using platform::Handle;
using platform::Sequence;
using platform::Vec3;
namespace tweens = platform::tweens;

namespace {

constexpr float kJumpPower = 2.0f;
constexpr int kJumpCount = 1;
constexpr float kStackJumpTime = 0.3f;

platform::Tween landingWobble(platform::SceneObject& target) {
    return tweens::shakeScale(target, 0.1f, 0.3f, 10, 50.0f, true);
}

void shakeCamera() {
    if (auto* director = Handlers::TowerStackCameraHandler::Instance.get()) director->Shake();
}

Sequence registeredSequence() {
    Sequence sequence = Sequence::create();
    CommandHandler::Instance().AddTween(sequence);
    return sequence;
}

}  // namespace

void Building::MoveToPosition(Vec3 position, GridIndex index) {
    buildingIndex = index;
    const float moveTime = GlobalValues::Instance().buildingMovementTime;
    const Vec3 here = transform().position();
    Sequence sequence = registeredSequence();
    sequence.append(tweens::move(object(), {position.x, here.y, position.z}, moveTime)
                        .setEase(Ease::InOutQuad));
    if (platform::ParticleEffect* effect = trail.get()) effect->play();
    if (stackedBuilding)
        MoveStackedBuildings(position, moveTime, Ease::InOutQuad, true, Vec3{}, false);
    Handle<Building> self(this);
    sequence.onComplete([self] {
        Building* building = self.get();
        if (!building) return;
        if (platform::ParticleEffect* effect = building->trail.get()) effect->stop();
        building->OnMovementDone.raise();
    });
}

void Building::MoveToPositionAndStack(Vec3 position, GridIndex index, Building& b, Grid& g,
                                      Vec3 stackPosition) {
    buildingIndex = index;
    Sequence sequence = registeredSequence();
    const float moveTime = GlobalValues::Instance().buildingMovementTime;
    const float y0 = transform().position().y;
    // The landing point is fixed before the stacking changes any tower.
    const Vec3 stackJumpPosition{stackPosition.x, b.GetFinalStackPositionY(), stackPosition.z};
    sequence.append(
        tweens::move(object(), {position.x, y0, position.z}, moveTime).setEase(Ease::InOutQuad));

    // The state changes of the stacking, all at once.
    const auto self = std::find_if(g.buildings.begin(), g.buildings.end(),
                                   [this](const auto& h) { return h.get() == this; });
    if (self != g.buildings.end()) g.buildings.erase(self);
    const std::int32_t la = level;
    const std::int32_t lb = b.level;
    b.level = CombinedLevel(la, lb);
    const bool doubleStack = la == lb;
    StackOnBuilding(*this, b);

    if (stackedBuilding)
        MoveStackedBuildings(position, moveTime, Ease::InOutQuad, false, stackJumpPosition,
                             doubleStack);

    sequence.append(
        tweens::jump(object(), stackJumpPosition, kJumpPower, kJumpCount, kStackJumpTime));
    sequence.append(landingWobble(object()));
    Handle<Building> landed(this);
    sequence.onComplete([landed, stackJumpPosition] {
        Building* building = landed.get();
        if (!building) return;
        CreateDustEffect(stackJumpPosition);
        shakeCamera();
        // Only the topmost building of a run shows the notice; a building that carries
        // floors leaves it to them (or, in a double stack, to its copies).
        if (!building->stackedBuilding) {
            const float h = GlobalValues::Instance().buildingHeight;
            Notifier::Notify(
                {stackJumpPosition.x, stackJumpPosition.y + 2.0f * h, stackJumpPosition.z}, "+100");
        }
    });
}

namespace {

// Shared by the completion steps of one MoveStackedBuildings call; they read it when they run.
struct CarriedFloorsRun {
    std::vector<Handle<Building>> stackedBuildings;
    Vec3 stackJumpPosition{};
    float moveTime = 0.0f;
    bool doubleStack = false;
    float buildingHeight = 0.0f;
    float newFloorHeight = 0.0f;
    Vec3 newStackJumpPosition{};
    Handle<Building> previousStackedBuilding;
    int stackedBuildingIndex = 0;
    int seqI = 0;
    int sbCount = 0;
};

// Shared by the completion steps of one DoDoubleStack call.
struct DoubleStackRun {
    Vec3 stackJumpPosition{};
    float newFloorHeight = 0.0f;
    Vec3 newStackJumpPosition{};
    int seqI = 1;
    int lvl = 0;
};

}  // namespace

void Building::MoveStackedBuildings(Vec3 position, float moveTime, Ease ease, bool doNotStackJump,
                                    Vec3 stackJumpPosition, bool doubleStack) {
    auto run = std::make_shared<CarriedFloorsRun>();
    run->stackedBuildings = GetAllStackedBuildings();
    run->stackJumpPosition = stackJumpPosition;
    run->moveTime = moveTime;
    run->doubleStack = doubleStack;
    run->buildingHeight = GlobalValues::Instance().buildingHeight;
    const int n = static_cast<int>(run->stackedBuildings.size());
    run->sbCount = n - 1;
    Handle<Building> self(this);

    for (int i = 0; i < n; ++i) {
        Building* floor = run->stackedBuildings[static_cast<std::size_t>(i)].get();
        if (!floor) continue;
        Sequence sequence = registeredSequence();
        const float lag = 0.1f * static_cast<float>(i + 1);
        const Vec3 here = floor->transform().position();
        // Each floor arrives a little later than the one below it.
        sequence.append(
            tweens::move(floor->object(), {position.x, here.y, position.z}, moveTime * (1.0f + lag))
                .setEase(ease));
        if (doNotStackJump) continue;

        const Building* below =
            i == 0 ? this : run->stackedBuildings[static_cast<std::size_t>(i - 1)].get();
        run->newFloorHeight = (below ? below->floorHeight : floorHeight) + run->buildingHeight;
        run->newStackJumpPosition = {stackJumpPosition.x, run->newFloorHeight, stackJumpPosition.z};
        floor->floorHeight = run->newFloorHeight;

        sequence.append(tweens::jump(floor->object(), run->newStackJumpPosition, kJumpPower,
                                     kJumpCount, moveTime * lag + kStackJumpTime)
                            .onComplete([run] {
                                // Floor landed.
                                CreateDustEffect(run->newStackJumpPosition);
                                if (run->doubleStack) return;
                                if (run->seqI == run->sbCount) {
                                    shakeCamera();
                                    const Vec3 at{
                                        run->stackJumpPosition.x,
                                        run->newFloorHeight +
                                            2.0f * GlobalValues::Instance().buildingHeight,
                                        run->stackJumpPosition.z};
                                    Notifier::Notify(at, "+100");
                                }
                                ++run->seqI;
                            }));
        run->stackedBuildingIndex += 1;
        run->previousStackedBuilding = floor;
        sequence.append(landingWobble(floor->object()));
        const bool topFloor = i == n - 1;
        sequence.onComplete([run, self, topFloor] {
            // Floor done: once the top carried floor has settled, a double stack drops its copies.
            if (!run->doubleStack || !topFloor) return;
            Building* building = self.get();
            if (!building) return;
            platform::Log::info("Do double stack!");
            building->DoDoubleStack(run->newFloorHeight, run->previousStackedBuilding,
                                    run->stackedBuildingIndex, run->buildingHeight,
                                    run->stackJumpPosition, run->moveTime);
        });
    }
}

void Building::DoDoubleStack(float newFloorHeight, Handle<Building> previousStackedBuilding,
                             int stackedBuildingIndex, float buildingHeight, Vec3 stackJumpPosition,
                             float moveTime) {
    auto run = std::make_shared<DoubleStackRun>();
    run->stackJumpPosition = stackJumpPosition;
    run->newFloorHeight = newFloorHeight;
    run->lvl = std::min(level, kMaxDoubleStackCopies);  // the last copy shows "2x"
    shakeCamera();

    // The copies go on top of the merged tower as it stands now: a building that stacked
    // onto the same tower later in the move stays in it, below the copies.
    Building* previous = previousStackedBuilding.get();
    Building& top = TopOfTower();
    if (previous != &top) {
        previous = &top;
        run->newFloorHeight = top.floorHeight;
    }

    platform::World& w = *world();
    for (int i = 0; i < run->lvl; ++i) {
        Sequence sequence = registeredSequence();
        run->newFloorHeight += buildingHeight;
        const Vec3 spawn{stackJumpPosition.x, run->newFloorHeight + 100.0f, stackJumpPosition.z};
        platform::SceneObject& copyObject =
            w.instantiate(object(), spawn, platform::Quat::identity(), object().parent());
        Building* copy = copyObject.getComponent<Building>();
        if (!copy) break;
        if (platform::ParticleEffect* effect = copy->trail.get()) w.destroy(effect->object());
        copy->trail = nullptr;
        copy->floorHeight = run->newFloorHeight;
        previous->stackedBuilding = copy;
        previous = copy;
        run->newStackJumpPosition = {stackJumpPosition.x, run->newFloorHeight, stackJumpPosition.z};
        const float dropTime =
            static_cast<float>(stackedBuildingIndex + i + 1) * moveTime * 0.1f + kStackJumpTime;
        sequence.append(
            tweens::jump(copyObject, run->newStackJumpPosition, kJumpPower, kJumpCount, dropTime)
                .onComplete([run] {
                    // Copy landed.
                    CreateDustEffect(run->newStackJumpPosition);
                    shakeCamera();
                    if (run->seqI == run->lvl) {
                        const Vec3 at{
                            run->stackJumpPosition.x,
                            run->newFloorHeight + 2.0f * GlobalValues::Instance().buildingHeight,
                            run->stackJumpPosition.z};
                        Notifier::Notify(at, "2x");
                    }
                    ++run->seqI;
                }));
        sequence.append(landingWobble(copyObject));
    }
    previous->stackedBuilding = nullptr;
}

void Building::CreateDustEffect(Vec3 position) {
    const platform::Prefab<>& dust = GlobalValues::Instance().dustExplosion;
    if (!dust) {
        static bool warned = false;
        if (!warned)
            platform::Log::warning(
                "GlobalValues has no dustExplosion template; landings raise no dust");
        warned = true;
        return;
    }
    platform::World& w = platform::World::current();
    platform::SceneObject& puff = w.instantiate(dust.root(), position, platform::Quat::identity());
    w.destroy(puff, 0.5f);
}
