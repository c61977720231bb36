#pragma once

// What one frame shows, as plain values: the renderer's draw state. The collector makes it
// from the world (SceneCollector.h); the GL passes draw it; and the renderer keeps the last
// one it drew, so that it can tell whether a new frame would differ. Nothing here points
// into the world.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/ui/Rect.h"
#include "render/CameraPose.h"
#include "render/Viewport.h"

namespace render {

// What a shape is to the storey dressing (StoreyDressing.h): nothing, the ledge between two
// storeys, or the roof cap on the top storey of a building.
enum class Trim { None = 0, Ledge = 1, Roof = 2 };

// One shape: the unit shape (a box, cylinder or sphere from -0.5 to 0.5, a quad in the x-y
// plane) scaled by `scale`, turned by `rotation` and moved to `position`, in world space.
struct ShapeInstance {
    platform::ShapeKind shape = platform::ShapeKind::Box;
    platform::Vec3 position{};
    platform::Quat rotation{};
    platform::Vec3 scale = platform::Vec3::one();
    platform::Color color = platform::Color::white();
    platform::RenderDetail detail = platform::RenderDetail::Plain;
    int mark = 0;
    float taper = 0.0f;  // -1 ... 1, see platform::Renderer::taper
    bool castsShadow = true;
    Trim trim = Trim::None;

    friend bool operator==(const ShapeInstance&, const ShapeInstance&) = default;
};

// One camera-facing particle, `size` world units across.
struct Sprite {
    platform::Vec3 position{};
    float size = 0.0f;
    platform::Color color = platform::Color::white();

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A filled rounded rectangle in framebuffer pixels (origin lower left), its edge blurred
// over `softness` pixels, turned by `angle` radians about its centre.
struct PanelItem {
    platform::Rect rect;
    float cornerRadius = 0.0f;
    float softness = 0.0f;
    platform::Color color = platform::Color::white();
    float angle = 0.0f;

    friend bool operator==(const PanelItem&, const PanelItem&) = default;
};

// A line of text in framebuffer pixels: `anchor` is the point that the alignment names
// (left end, middle or right end) on the text's vertical middle; `pixelSize` is the font's
// size (its em) in pixels. `shadow` asks for a dark outline and a soft drop shadow, for
// text that stands on the scene rather than on a panel: readable on any background.
struct TextItem {
    std::string text;
    platform::Vec2 anchor{};
    float pixelSize = 0.0f;
    platform::Color color = platform::Color::white();
    platform::TextAlignment alignment = platform::TextAlignment::Center;
    bool shadow = false;
    // The widest the line may be drawn, in pixels: a longer one is drawn smaller to fit its
    // label's rectangle. 0: no bound (world text).
    float maxWidth = 0.0f;
    // The label the line is drawn for, to find it again on the screen (OnScreen.h).
    const platform::TextLabel* source = nullptr;

    friend bool operator==(const TextItem&, const TextItem&) = default;
};

using OverlayItem = std::variant<PanelItem, TextItem>;

struct SceneSnapshot {
    Viewport viewport;
    std::optional<CameraPose> camera;  // none: nothing is live, only the overlay is drawn
    std::vector<ShapeInstance> shapes;
    std::vector<Sprite> sprites;
    // Drawn in order over the scene: world labels first, then every screen-space canvas.
    std::vector<OverlayItem> overlay;

    friend bool operator==(const SceneSnapshot&, const SceneSnapshot&) = default;
};

}  // namespace render
