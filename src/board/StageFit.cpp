#include "board/StageFit.h"

#include <algorithm>
#include <limits>

#include "board/Building.h"
#include "board/Grid.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/ViewColumn.h"

namespace {

// The line tests of the pitch search a frame may take, a few milliseconds' worth: a board
// of the shipped sizes is framed within the frame it changed in, the largest ones over a
// few frames, while the camera stays where it was.
constexpr std::size_t kSearchWorkAFrame = 400'000;
// Shares of the screen kept clear inside an area that the views leave to the board: the
// views' own bands already keep the texts clear.
constexpr float kAreaSideMargin = 0.04f;
constexpr float kAreaTopMargin = 0.03f;
constexpr float kAreaBottomMargin = 0.05f;

// What the storeys' dressing adds to a tower's box: its ledges and roof cap stand out 7
// percent, and the cap and its housing rise a fifth of a storey above the top storey.
constexpr float kTrimWidth = 1.07f;
constexpr float kRoofShare = 0.2f;

}  // namespace

StagePitchSearch StageFit::searchFor(float aspect, platform::Rect area,
                                     std::vector<TowerBox> towers) const {
    IslandExtent island{islandWidth, islandDepth, islandBelow, storeyHeight};
    for (const TowerBox& tower : towers)
        island.above = std::max(island.above, tower.base.y + tower.height + storeyHeight);
    StageFrame frame;
    frame.aspect = aspect;
    frame.pitchDegrees = pitchDegrees;
    if (area != platform::Rect{0.0f, 0.0f, 1.0f, 1.0f}) {
        frame.area = area;
        frame.sideMargin = kAreaSideMargin;
        frame.topMargin = kAreaTopMargin;
        frame.bottomMargin = kAreaBottomMargin;
    }
    return {island, frame, std::move(towers), steepestPitch, leastClearShare};
}

StagePose StageFit::poseFor(float aspect, platform::Rect area,
                            const std::vector<TowerBox>& towers) const {
    StagePitchSearch search = searchFor(aspect, area, towers);
    search.advance(std::numeric_limits<std::size_t>::max());
    return search.pose();
}

void StageFit::onUpdate(float) {
    const platform::World* w = world();
    const platform::SceneObject* board = object().parent();
    const Grid* grid = board ? board->getComponent<Grid>() : nullptr;
    if (!w || !grid) return;

    const platform::Screen& screen = w->screen();
    const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    platform::Rect area{0.0f, 0.0f, 1.0f, 1.0f};
    if (const auto* column = w->ui().findLayout<platform::ViewColumn>()) {
        const platform::Rect pixels = column->sceneArea();
        const platform::Vec2 size = screen.size();
        area = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x,
                pixels.height / size.y};
    }

    // The towers where they stand once their moves end: a moving building's cell is known
    // from the swipe on; before the board starts, where it was built.
    const platform::Transform& origin = board->transform();
    std::vector<TowerBox> towers;
    for (const auto& handle : grid->Buildings()) {
        const Building* bottom = handle.get();
        if (!bottom) continue;
        const platform::Vec3 at = grid->GridUnits().empty()
                                      ? bottom->transform().position()
                                      : grid->GetPositionBasedOnIndex(bottom->buildingIndex);
        int floors = 0;
        Building::ForEachFloorUp(*bottom, [&floors](const Building&) { ++floors; });
        platform::Vec3 base = origin.inverseTransformPoint(at);
        base.y = 0.0f;
        // With the roof cap, its housing and the ledges, a little wider and taller than
        // its storeys.
        towers.push_back({base, buildingSide * kTrimWidth,
                          (static_cast<float>(floors) + kRoofShare) * storeyHeight});
    }

    std::vector<float> key{aspect, area.x, area.y, area.width, area.height};
    for (const TowerBox& t : towers)
        key.insert(key.end(), {t.base.x, t.base.z, t.height});
    if (key != fittedTo_) {
        fittedTo_ = std::move(key);
        search_.emplace(searchFor(aspect, area, std::move(towers)));
    }
    if (!search_ || !search_->advance(kSearchWorkAFrame)) return;
    const StagePose pose = search_->pose();
    search_.reset();
    object().transform().setLocalPosition(pose.position);
    object().transform().setLocalRotation(pose.rotation);
    OnCameraPlaced.raise();
}
