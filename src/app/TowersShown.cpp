/*
 * Measures how much of each tower the player can see and puts it into words. Each non-null
 * building of the grid contributes one entry to `towers` and one group of floor objects to
 * `groups`, and a single measuring call covers all the groups at once. Its shares come back by
 * position, so the two lists have to grow in step.
 */
#include "app/TowersShown.h"

#include <cmath>

#include "board/Building.h"
#include "board/Grid.h"

std::vector<TowerShown> measureTowersShown(render::gl::IdPass& pass, const platform::World& world,
                                           const Grid& grid, const LevelDescription& level,
                                           const render::CameraPose& camera,
                                           render::Viewport viewport) {
    std::vector<TowerShown> towers;
    std::vector<std::vector<const platform::SceneObject*>> groups;
    for (const auto& handle : grid.Buildings()) {
        const Building* bottom = handle.get();
        // Skipped before either list grows, so that index i still means the same tower in both.
        if (!bottom) continue;
        std::vector<const platform::SceneObject*>& group = groups.emplace_back();
        Building::ForEachFloorUp(
            *bottom, [&group](const Building& floor) { group.push_back(&floor.object()); });
        // Colour and level come from the bottom floor; the share stays empty until the measurement
        // below.
        towers.push_back({bottom->buildingIndex, level.letterOf(bottom->color), bottom->level, {}});
    }
    const std::vector<render::ShownShare> shown =
        render::measureShown(pass, world, camera, viewport, groups);
    for (std::size_t i = 0; i < towers.size(); ++i)
        towers[i].shown = shown[i];
    return towers;
}

std::string describe(const TowerShown& tower) {
    std::string name = tower.letter ? std::string(1, tower.letter) : std::string("?");
    name += std::to_string(tower.level);
    // The 1e-9 makes up for binary rounding: 0.29 * 100.0 gives 28.999999999999996, which a bare
    // floor would print as 28%.
    const int percent = static_cast<int>(std::floor(tower.shown.share() * 100.0 + 1e-9));
    return name + " at row " + std::to_string(tower.cell.row + 1) + ", column " +
           std::to_string(tower.cell.column + 1) + ": " + std::to_string(percent) + "% shows";
}
