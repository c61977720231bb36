#pragma once

// Where a frame puts things on the screen, in framebuffer pixels (origin lower left): the
// box of a line of UI text as the overlay draws it, and the box around the shapes drawn
// for a group of objects (a tower's floors, say). Tools that check a layout read these:
// the automation lines carry them, and tests hold that no text covers another.

#include <optional>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/Rect.h"
#include "render/CameraPose.h"
#include "render/FontAtlas.h"
#include "render/SceneSnapshot.h"
#include "render/Viewport.h"

namespace render {

// The box around the ink of a line's glyphs as the overlay draws them: a line longer than
// its bound is drawn smaller, and its box with it.
platform::Rect textBox(const FontAtlas& font, const TextItem& text);

// The box of the line `frame` drew for `label`; none if it drew none (an empty text, a
// hidden view, a transparent colour).
std::optional<platform::Rect> drawnTextBox(const FontAtlas& font, const SceneSnapshot& frame,
                                           const platform::TextLabel& label);

// For each group, the box around every corner of the shapes the world draws now for its
// objects and the objects below them, as `camera` sees them on `viewport`; none when nothing
// of a group is drawn in front of the camera. The shapes are collected once for all groups;
// an object listed in two groups counts for the first.
std::vector<std::optional<platform::Rect>> shapesBoxes(
    const platform::World& world, const CameraPose& camera, Viewport viewport,
    const std::vector<std::vector<const platform::SceneObject*>>& groups);

}  // namespace render
