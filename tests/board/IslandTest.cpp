/*
 * Builds the island under boards of several sizes and measures the result through the world bounds
 * of its renderers, not through the code that made it. A recursive walk lists every renderer with
 * its object path, and the paths then tell grass and plants from the rest. The measured shapes are
 * compared with the extent that addIsland returns, so a change to the geometry must be matched in
 * that extent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/Island.h"
#include "platform/Renderer.h"
#include "platform/World.h"

namespace {

using platform::Renderer;
using platform::SceneObject;

// Every renderer under `object`, with the names of the objects on the way down.
void renderersUnder(const SceneObject& object, const std::string& path,
                    std::vector<std::pair<std::string, const Renderer*>>& out) {
    // The object's own renderers come before those of its children. The pointers stay owned by the
    // scene, so the list must not outlive the world.
    for (const Renderer* r : object.getComponents<Renderer>())
        out.emplace_back(path, r);
    for (const auto& child : object.children())
        renderersUnder(*child, path + "/" + child->name(), out);
}

TEST(Island, TheGrassCoversTheBoardWithAMarginAndTheUndersideReachesItsTip) {
    struct Case {
        const char* name;
        float width, depth;
    };
    const Case cases[] = {{"one cell", 1, 1},
                          {"the largest shipped board", 5, 4},
                          {"a long board", 3, 12},
                          {"sixteen by sixteen", 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::World world;
        SceneObject& board = world.createObject("Board");
        const IslandExtent extent = addIsland(board, c.width, c.depth);
        std::vector<std::pair<std::string, const Renderer*>> shapes;
        renderersUnder(board, "Board", shapes);
        ASSERT_FALSE(shapes.empty());

        const auto grass = std::find_if(shapes.begin(), shapes.end(), [](const auto& s) {
            return s.first == "Board/Island/Grass";
        });
        // This has to stop the test on failure, because the iterator is dereferenced on the next
        // line.
        ASSERT_NE(grass, shapes.end());
        const platform::Bounds top = grass->second->worldBounds();
        // For the one-cell board the grass must be wider than 1.5, and wider than 16.5 for the
        // sixteen-cell one.
        EXPECT_GT(top.size.x, c.width + 0.5f) << "a margin of grass around the cells";
        EXPECT_GT(top.size.z, c.depth + 0.5f);
        EXPECT_FLOAT_EQ(top.size.x, extent.width);
        EXPECT_FLOAT_EQ(top.size.z, extent.depth);
        EXPECT_LT(top.center.y + top.size.y / 2, 0.0f) << "below the tiles' tops";

        // Starting at 0, the height of the tiles' tops, is harmless since the grass itself already
        // lies below it.
        float lowest = 0.0f;
        for (const auto& [path, r] : shapes) {
            const platform::Bounds b = r->worldBounds();
            lowest = std::min(lowest, b.center.y - b.size.y / 2);
            // Plants are the one group allowed to cast shadows; the limits at the rim still apply
            // to them.
            const bool plant = path.find("/Plants/") != std::string::npos;
            if (!plant) {
                EXPECT_FALSE(r->castShadows) << path << " keeps the shadow map for the board";
            }
            // Nothing overhangs the turf at the grass's rim.
            EXPECT_LE(std::abs(b.center.x) + b.size.x / 2, extent.width / 2 + 0.05f) << path;
            EXPECT_LE(std::abs(b.center.z) + b.size.z / 2, extent.depth / 2 + 0.05f) << path;
        }
        const float grassTop = top.center.y + top.size.y / 2;
        // The depth counts from the top of the grass, not from y = 0, so the small gap between the
        // two must not be added to it.
        EXPECT_NEAR(grassTop - lowest, extent.below, 1e-3f)
            << "the tip is as deep below the grass as the extent says";
        EXPECT_GT(extent.below, 0.5f * std::min(extent.width, extent.depth)) << "a deep island";
    }
}

}  // namespace
