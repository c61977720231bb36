#pragma once

// Reads the live world into the values one frame draws (SceneSnapshot), without touching
// OpenGL, so that what a frame would show can be known, compared and tested headless.
//
//   shapes    every enabled Renderer on an active object, at its world placement; shapes
//             scaled to nothing or fully transparent are left out
//   sprites   the particles of every playing ParticleEffect that is not on a screen-space
//             canvas (ParticleSim.h)
//   overlay   world TextLabels (not on a screen-space canvas) as camera-facing text, the
//             farthest first, each on a badge of its UiPanel's colour when its object has
//             one; then
//             each screen-space root canvas (camera canvases below overlays, then by
//             sortingOrder): first the flakes of its Confetti ParticleEffects, behind
//             everything else on it, then its objects in tree order: a UiPanel before its
//             object's TextLabel, an object before its children. Alphas multiply down through the
//             views (platform::effectiveAlpha); a fully transparent object hides its
//             children. Under a held button, each panel's face, text and children sink onto its lip
//             (the panel's shadow offset). A line of UI text wider than its rectangle is
//             drawn smaller to fit (TextItem::maxWidth).
//
// World text is kWorldUnitsPerFontUnit world units tall per font unit, times its object's
// scale; UI text and rectangles follow the canvas scale and the view animations' scale.

#include <optional>
#include <vector>

#include "platform/World.h"
#include "render/CameraPose.h"
#include "render/EmitterTrails.h"
#include "render/SceneSnapshot.h"
#include "render/Viewport.h"

namespace render {

inline constexpr float kWorldUnitsPerFontUnit = 0.006f;

// The frame `world` shows now through `camera` (none: only the canvases) on `viewport`;
// with `trails`, particles stay where their emitters left them.
SceneSnapshot collectScene(const platform::World& world, Viewport viewport,
                           const std::optional<CameraPose>& camera,
                           const EmitterTrails* trails = nullptr);

// The frame's shapes alone (SceneSnapshot::shapes), and with `objects`, the object each
// one is drawn for, in the same order.
std::vector<ShapeInstance> collectShapes(
    const platform::World& world, std::vector<const platform::SceneObject*>* objects = nullptr);

}  // namespace render
