#pragma once

// Storeys dressed as one building rather than stacked crates. A Storey box that has another
// storey standing on it (its bottom face centred on this one's top face, give or take a
// quarter of a storey's height) gets a thin ledge where the two meet; a storey with nothing
// on it gets a roof cap (a parapet around a recessed roof) and a small roof-top housing.
// Worked out from the frame's shapes alone: the game only says which boxes are storeys.
//
// GL-free, so that the rule is tested headless; the shape pass draws what it returns.

#include <vector>

#include "render/SceneSnapshot.h"

namespace render {

// Whether `upper` stands directly on `lower` (both Storey boxes).
bool standsOn(const ShapeInstance& upper, const ShapeInstance& lower);

// `shapes` followed by the ledges and roof caps of its storeys. With `sources`, the index in
// `shapes` of the shape each returned one stands for (a trim: its storey).
std::vector<ShapeInstance> dressStoreys(const std::vector<ShapeInstance>& shapes,
                                        std::vector<std::size_t>* sources = nullptr);

}  // namespace render
