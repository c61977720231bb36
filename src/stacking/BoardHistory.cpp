/*
 * Listens to the command queue and takes a snapshot of the board just before a move plays, then
 * puts the latest one back on request. The snapshots form a stack: RestoreLast pops one, and
 * swipes() adds up those that remain, so taking a move back also lowers the count. Restored
 * buildings settle through tweens handed to the same queue, which lets the next RestoreLast stop
 * them along with any unfinished move.
 */
#include "stacking/BoardHistory.h"

#include <algorithm>
#include <set>

#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "presentation/Score.h"
#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

namespace {

// How far above its place a moved building starts to settle, in world units.
constexpr float kSettleDrop = 0.25f;

// Every building of the board's towers, bottom floors first in the board's order.
std::vector<Building*> floorsOf(const Grid& grid) {
    std::vector<Building*> floors;
    for (const auto& handle : grid.buildings) {
        if (Building* bottom = handle.get())
            Building::ForEachFloorUp(*bottom,
                                     [&floors](Building& floor) { floors.push_back(&floor); });
    }
    return floors;
}

}  // namespace

BoardHistory::BoardHistory(Grid& grid) : grid_(&grid), queue_(&CommandHandler::Instance()) {
    queue_->OnCommandExecuting.add(this, &BoardHistory::OnCommandExecuting);
}

// The queue may be gone before the history, so its handle is asked before unsubscribing.
BoardHistory::~BoardHistory() {
    if (CommandHandler* queue = queue_.get())
        queue->OnCommandExecuting.remove(this, &BoardHistory::OnCommandExecuting);
}

// Other kinds of command, moves of another grid and moves the grid does not take at present leave
// no snapshot.
void BoardHistory::OnCommandExecuting(const Command& command) {
    const auto* move = dynamic_cast<const MoveBuildingsCommand*>(&command);
    Grid* grid = grid_.get();
    if (!move || !grid || move->actor.get() != grid || !grid->TakesMoves()) return;
    const std::uint64_t frame = grid->world()->time().frameCount;
    // Moves announced in one frame share the snapshot taken before the first: three of them leave
    // one entry, its count raised twice, and one RestoreLast takes back all three.
    if (lastMoveFrame_ == frame && !snapshots_.empty()) {
        ++snapshots_.back().swipes;  // a move before it in this go has not played yet
        return;
    }
    lastMoveFrame_ = frame;
    snapshots_.push_back(Take());
}

std::int32_t BoardHistory::swipes() const {
    std::int32_t total = 0;
    for (const Snapshot& snapshot : snapshots_)
        total += snapshot.swipes;
    return total;
}

// Needs a live grid, which OnCommandExecuting has checked. Buildings are held by handle and not
// copied, so a snapshot can put back their state but cannot revive one that was destroyed.
BoardHistory::Snapshot BoardHistory::Take() const {
    const Grid& grid = *grid_;
    Snapshot snapshot;
    snapshot.free = grid.buildings;
    for (Building* floor : floorsOf(grid)) {
        const platform::Transform& t = floor->transform();
        snapshot.floors.push_back({floor, floor->buildingIndex, floor->level, floor->floorHeight,
                                   floor->stackedBuilding, t.localPosition(), t.localRotation(),
                                   t.localScale()});
    }
    if (const Score* score = grid.world()->findFirst<Score>()) snapshot.score = score->scoreValue;
    return snapshot;
}

bool BoardHistory::RestoreLast() {
    Grid* grid = grid_.get();
    if (!grid || snapshots_.empty()) return false;
    Snapshot snapshot = std::move(snapshots_.back());
    snapshots_.pop_back();
    // Forgets the frame, so that a move later in this same frame takes its own snapshot instead of
    // being counted into an older one.
    lastMoveFrame_.reset();
    platform::World& world = *grid->world();

    // What is still playing belongs to the move being taken back.
    if (CommandHandler* queue = queue_.get()) queue->KillTweens();

    // Floors on the board now but absent from the snapshot appeared after it, and are destroyed.
    std::set<const Building*> kept;
    for (const Floor& floor : snapshot.floors)
        kept.insert(floor.building.get());
    for (Building* floor : floorsOf(*grid)) {
        if (!kept.contains(floor)) world.destroy(floor->object());
    }

    std::vector<std::pair<Building*, platform::Vec3>> moved;
    for (const Floor& saved : snapshot.floors) {
        Building* floor = saved.building.get();
        if (!floor) continue;
        platform::Transform& t = floor->transform();
        // Read before the saved transform is written, to tell which buildings really move; a shift
        // of up to 0.001 units is taken as none.
        const platform::Vec3 before = t.position();
        floor->buildingIndex = saved.index;
        floor->level = saved.level;
        floor->floorHeight = saved.floorHeight;
        floor->stackedBuilding = saved.stacked;
        t.setLocalPosition(saved.localPosition);
        t.setLocalRotation(saved.localRotation);
        t.setLocalScale(saved.localScale);
        if (platform::ParticleEffect* trail = floor->trail.get()) trail->stop();
        if (platform::length(t.position() - before) > 1e-3f)
            moved.emplace_back(floor, t.position());
    }
    grid->buildings = snapshot.free;
    if (snapshot.score) {
        if (Score* score = world.findFirst<Score>()) score->Restore(*snapshot.score);
    }
    // Settling waits until every floor has been restored, because it lifts buildings off the
    // places just recorded.
    for (const auto& [floor, rest] : moved)
        Settle(*floor, rest);
    return true;
}

// Starts the building 0.25 above its place and eases it down: a rest height of 1 begins at 1.25.
void BoardHistory::Settle(Building& building, platform::Vec3 restPosition) {
    platform::Transform& t = building.transform();
    t.setPosition(restPosition + platform::Vec3{0.0f, kSettleDrop, 0.0f});
    platform::Sequence settle = platform::Sequence::create(*building.world());
    settle.append(platform::tweens::moveY(building.object(), restPosition.y, kSettleSeconds)
                      .setEase(platform::Ease::InOutQuad));
    if (CommandHandler* queue = queue_.get()) queue->AddTween(settle);
}
