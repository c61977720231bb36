#pragma once

// Counts how many pixels of a frame each group of shapes covers: the shapes drawn flat, one
// colour per group, with depth, into a framebuffer of the pass's own, and the pixels read
// back. Used to measure how much of a building shows when others stand in front of it;
// nothing of it reaches the screen.

#include <array>
#include <cstdint>
#include <vector>

#include "render/Mat4.h"
#include "render/SceneSnapshot.h"
#include "render/gl/Meshes.h"
#include "render/gl/Program.h"

namespace render::gl {

class IdPass {
public:
    // The largest group number: the groups' colours are 16-bit.
    static constexpr std::uint32_t kMaxGroup = 0xFFFF;

    IdPass();

    // The pixels of a `width` x `height` frame seen through `viewProjection` in which a
    // shape of each group is the nearest: element g for group g, 0 to `groupCount` - 1;
    // pixels of group 0 and of the sky count in element 0. `groups[i]` is the group of
    // `shapes[i]` (at most kMaxGroup). Leaves the host's framebuffer and viewport bound.
    std::vector<std::int64_t> count(const std::vector<ShapeInstance>& shapes,
                                    const std::vector<std::uint32_t>& groups,
                                    std::size_t groupCount, const Mat4& viewProjection, int width,
                                    int height);

private:
    void resize(int width, int height);

    std::array<Mesh, kMeshSlots> meshes_;
    Buffer instances_;
    Program program_;
    Texture colour_;
    Texture depth_;
    Framebuffer framebuffer_;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> staging_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace render::gl
