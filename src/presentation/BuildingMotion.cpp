#include "presentation/BuildingMotion.h"

#include <memory>
#include <vector>

#include "board/GlobalValues.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "presentation/Notifier.h"
#include "presentation/TowerStackCameraHandler.h"
#include "presentation/WarningLatch.h"
#include "rules/MoveTimings.h"
#include "rules/Notices.h"
#include "rules/Stacking.h"
#include "turn/CommandHandler.h"

using platform::Ease;
using platform::Handle;
using platform::Sequence;
using platform::Vec3;
namespace tweens = platform::tweens;

namespace {

using rules::kStackJumpTime;

constexpr float kJumpPower = 2.0f;
constexpr int kJumpCount = 1;
// A landing's notice appears this many floor heights above the landed floor.
constexpr float kNoticeFloorsAbove = 2.0f;

WarningLatch noDustWarning;

platform::Tween landingWobble(platform::SceneObject& target) {
    return tweens::shakeScale(target, rules::kLandingWobbleTime, 0.3f, 10, 50.0f, true);
}

void shakeCamera() {
    if (auto* director = Handlers::TowerStackCameraHandler::Instance.get()) director->Shake();
}

Sequence registeredSequence(platform::World& world) {
    Sequence sequence = Sequence::create(world);
    CommandHandler::Instance().AddTween(sequence);
    return sequence;
}

// Where the notice of a landing at `landing` (its x and z) on a floor at `floorHeight` shows.
Vec3 noticePosition(Vec3 landing, float floorHeight) {
    const float h = GlobalValues::Instance().buildingHeight;
    return {landing.x, floorHeight + kNoticeFloorsAbove * h, landing.z};
}

}  // namespace

void BuildingMotion::MoveToPosition(Building& building, Vec3 position) {
    const float moveTime = GlobalValues::Instance().buildingMovementTime;
    const Vec3 here = building.transform().position();
    Sequence sequence = registeredSequence(*building.world());
    sequence.append(tweens::move(building.object(), {position.x, here.y, position.z}, moveTime)
                        .setEase(Ease::InOutQuad));
    if (platform::ParticleEffect* effect = building.trail.get()) effect->play();
    if (building.stackedBuilding)
        MoveStackedBuildings(building, position, moveTime, Ease::InOutQuad, true, Vec3{}, false);
    Handle<Building> self(building);
    sequence.onComplete([self] {
        Building* moved = self.get();
        if (!moved) return;
        if (platform::ParticleEffect* effect = moved->trail.get()) effect->stop();
        moved->OnMovementDone.raise();
    });
}

void BuildingMotion::MoveToPositionAndStack(Building& building, Vec3 position,
                                            Vec3 stackJumpPosition, bool doubleStack) {
    platform::World* w = building.world();
    Sequence sequence = registeredSequence(*w);
    const float moveTime = GlobalValues::Instance().buildingMovementTime;
    const float y0 = building.transform().position().y;
    sequence.append(tweens::move(building.object(), {position.x, y0, position.z}, moveTime)
                        .setEase(Ease::InOutQuad));

    if (building.stackedBuilding)
        MoveStackedBuildings(building, position, moveTime, Ease::InOutQuad, false,
                             stackJumpPosition, doubleStack);

    sequence.append(
        tweens::jump(building.object(), stackJumpPosition, kJumpPower, kJumpCount, kStackJumpTime));
    sequence.append(landingWobble(building.object()));
    Handle<Building> landed(building);
    sequence.onComplete([landed, stackJumpPosition, w] {
        Building* stacked = landed.get();
        if (!stacked) return;
        CreateDustEffect(*w, stackJumpPosition);
        shakeCamera();
        // Only the topmost building of a run shows the notice; a building that carries
        // floors leaves it to them (or, in a double stack, to its copies).
        if (!stacked->stackedBuilding) {
            Notifier::Notify(*w, noticePosition(stackJumpPosition, stackJumpPosition.y),
                             rules::textOf(rules::Notice::Plus100));
        }
    });
}

namespace {

// The run records. One is shared by every completion step of one call, and a step reads
// the record when it runs, after the call has returned. The call's loop overwrites the
// per-floor fields (newFloorHeight, newStackJumpPosition, previousStackedBuilding) on every
// turn, so every step sees the last floor's values: the dust of each carried floor or copy
// rises at the top piece's landing point, and the notice sits above the top piece. The game
// means it so; do not capture the values per turn.

// Shared by the completion steps of one MoveStackedBuildings call.
struct CarriedFloorsRun {
    std::vector<Handle<Building>> stackedBuildings;  // the carried floors, bottom first
    Vec3 stackJumpPosition{};
    float moveTime = 0.0f;
    bool doubleStack = false;
    float buildingHeight = 0.0f;
    float newFloorHeight = 0.0f;
    Vec3 newStackJumpPosition{};
    Handle<Building> previousStackedBuilding;
    int stackedBuildingIndex = 0;  // carried floors given a jump: the copies drop after them
    int seqI = 0;                  // carried floors landed so far
    int sbCount = 0;               // the landing count of the top floor: floors - 1
};

// Shared by the completion steps of one DoDoubleStack call.
struct DoubleStackRun {
    Vec3 stackJumpPosition{};
    float newFloorHeight = 0.0f;
    Vec3 newStackJumpPosition{};
    int seqI = 1;  // copies landed so far, counted from 1
    int lvl = 0;   // the number of copies: the building's level when the double stack starts
};

}  // namespace

void BuildingMotion::MoveStackedBuildings(Building& building, Vec3 position, float moveTime,
                                          Ease ease, bool doNotStackJump, Vec3 stackJumpPosition,
                                          bool doubleStack) {
    auto run = std::make_shared<CarriedFloorsRun>();
    run->stackedBuildings = building.GetAllStackedBuildings();
    run->stackJumpPosition = stackJumpPosition;
    run->moveTime = moveTime;
    run->doubleStack = doubleStack;
    run->buildingHeight = GlobalValues::Instance().buildingHeight;
    const int n = static_cast<int>(run->stackedBuildings.size());
    run->sbCount = n - 1;
    Handle<Building> self(building);
    platform::World* w = building.world();

    for (int i = 0; i < n; ++i) {
        Building* floor = run->stackedBuildings[static_cast<std::size_t>(i)].get();
        if (!floor) continue;
        Sequence sequence = registeredSequence(*w);
        const Vec3 here = floor->transform().position();
        // Each floor arrives a little later than the one below it.
        sequence.append(tweens::move(floor->object(), {position.x, here.y, position.z},
                                     rules::carriedFloorMoveTime(moveTime, i))
                            .setEase(ease));
        if (doNotStackJump) continue;

        // Overwritten on every turn: the steps below read the top floor's values (see above).
        // The stacking has given the floor its height already.
        run->newFloorHeight = floor->floorHeight;
        run->newStackJumpPosition = {stackJumpPosition.x, run->newFloorHeight, stackJumpPosition.z};

        sequence.append(tweens::jump(floor->object(), run->newStackJumpPosition, kJumpPower,
                                     kJumpCount, rules::carriedFloorJumpTime(moveTime, i))
                            .onComplete([run, w] {
                                // Floor landed.
                                CreateDustEffect(*w, run->newStackJumpPosition);
                                if (run->doubleStack) return;
                                if (run->seqI == run->sbCount) {  // the top floor
                                    shakeCamera();
                                    Notifier::Notify(
                                        *w,
                                        noticePosition(run->stackJumpPosition, run->newFloorHeight),
                                        rules::textOf(rules::Notice::Plus100));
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
            Building* stacking = self.get();
            if (!stacking) return;
            platform::Log::info("Do double stack!");
            DoDoubleStack(*stacking, run->newFloorHeight, run->previousStackedBuilding,
                          run->stackedBuildingIndex, run->buildingHeight, run->stackJumpPosition,
                          run->moveTime);
        });
    }
}

void BuildingMotion::DoDoubleStack(Building& building, float newFloorHeight,
                                   Handle<Building> previousStackedBuilding,
                                   int stackedBuildingIndex, float buildingHeight,
                                   Vec3 stackJumpPosition, float moveTime) {
    auto run = std::make_shared<DoubleStackRun>();
    run->stackJumpPosition = stackJumpPosition;
    run->newFloorHeight = newFloorHeight;
    run->lvl = rules::doubleStackCopies(building.level);  // the last copy shows "2x"
    shakeCamera();

    // The copies go on top of the merged tower as it stands now: a building that stacked
    // onto the same tower later in the move stays in it, below the copies.
    Building* previous = previousStackedBuilding.get();
    Building& top = building.TopOfTower();
    if (previous != &top) {
        previous = &top;
        run->newFloorHeight = top.floorHeight;
    }

    platform::World& w = *building.world();
    std::int32_t made = 0;
    for (int i = 0; i < run->lvl; ++i) {
        Sequence sequence = registeredSequence(w);
        // Overwritten on every turn: the steps below read the top copy's values (see above).
        run->newFloorHeight += buildingHeight;
        const Vec3 spawn{stackJumpPosition.x, run->newFloorHeight + 100.0f, stackJumpPosition.z};
        platform::SceneObject& copyObject = w.instantiate(
            building.object(), spawn, platform::Quat::identity(), building.object().parent());
        Building* copy = copyObject.getComponent<Building>();
        if (!copy) break;
        if (platform::ParticleEffect* effect = copy->trail.get()) w.destroy(effect->object());
        copy->trail = nullptr;
        copy->floorHeight = run->newFloorHeight;
        previous->stackedBuilding = copy;
        previous = copy;
        ++made;
        run->newStackJumpPosition = {stackJumpPosition.x, run->newFloorHeight, stackJumpPosition.z};
        const float dropTime = rules::copyDropTime(moveTime, stackedBuildingIndex, i);
        sequence.append(
            tweens::jump(copyObject, run->newStackJumpPosition, kJumpPower, kJumpCount, dropTime)
                .onComplete([run, world = &w] {
                    // Copy landed.
                    CreateDustEffect(*world, run->newStackJumpPosition);
                    shakeCamera();
                    if (run->seqI == run->lvl) {  // the last copy
                        Notifier::Notify(
                            *world, noticePosition(run->stackJumpPosition, run->newFloorHeight),
                            rules::textOf(rules::Notice::Double));
                    }
                    ++run->seqI;
                }));
        sequence.append(landingWobble(copyObject));
    }
    previous->stackedBuilding = nullptr;
    Building::DoubleStacked.raise(made);
}

void BuildingMotion::CreateDustEffect(platform::World& world, Vec3 position) {
    DustRaised.raise(position);
    const GlobalValues& values = GlobalValues::Instance();
    const platform::Prefab<>& dust = values.dustExplosion;
    if (!dust) {
        noDustWarning.warn(values,
                           "GlobalValues has no dustExplosion template; landings raise no dust");
        return;
    }
    platform::SceneObject& puff =
        world.instantiate(dust.root(), position, platform::Quat::identity());
    world.destroy(puff, 0.5f);
}
