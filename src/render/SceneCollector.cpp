/*
 * Flattens the live world into one frame's plain lists of shapes, sprites and overlay items. With
 * a camera, shapes, particles and world labels are gathered first; the screen-space canvases
 * follow in either case, so their items land later in the shared overlay list and cover world
 * text. List order is draw order there, which is why labels and canvases are sorted before they
 * are appended. A canvas is walked recursively, handing opacity, the pixel shift of held buttons
 * and panel state down from parent to child.
 */
#include "render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ParticleEffect.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiView.h"
#include "render/ParticleSim.h"

namespace render {
namespace {

using platform::Color;
using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// A button that takes no taps now (undo with nothing to undo) is drawn faded.
constexpr float kDisabledAlpha = 0.45f;
// The share of its label's width that a line of UI text may fill before it is drawn smaller:
// the rest is the panel's rounded ends.
constexpr float kTextFill = 0.92f;

// Zero on an axis flattens a shape to nothing, but a quad has no depth to lose, so its z is not
// asked about. Negative scales pass, as they mirror rather than hide.
bool visibleScale(Vec3 s, bool flat) {
    return s.x != 0.0f && s.y != 0.0f && (flat || s.z != 0.0f);
}

}  // namespace

// `objects` is appended to, not cleared, so its entries line up with the result by index when the
// caller passes an empty vector.
std::vector<ShapeInstance> collectShapes(const platform::World& world,
                                         std::vector<const SceneObject*>* objects) {
    std::vector<ShapeInstance> out;
    for (const platform::Renderer* r : world.findAll<platform::Renderer>()) {
        if (r->material.color.a <= 0.0f) continue;
        const platform::Transform& t = r->transform();
        const Vec3 lossy = t.lossyScale();
        const bool flat = r->shape == platform::ShapeKind::Quad;
        ShapeInstance shape;
        shape.shape = r->shape;
        shape.rotation = t.rotation();
        shape.scale = platform::scaled(lossy, r->size);
        if (flat) shape.scale.z = 1.0f;  // a quad has no depth; keep its normal well defined
        if (!visibleScale(shape.scale, flat)) continue;
        // The centre is an offset in the object's own space, so it is scaled, then rotated, then
        // added to the position. With a scale of 2, a centre of (0, 0.5, 0) lies one world unit
        // along the object's turned y axis.
        shape.position = t.position() + shape.rotation * platform::scaled(lossy, r->center);
        shape.color = r->material.color;
        shape.detail = r->detail;
        shape.mark = r->mark;
        const bool tapers =
            r->shape == platform::ShapeKind::Box || r->shape == platform::ShapeKind::Cylinder;
        // std::clamp would hand a NaN back unchanged, so finiteness is tested first; a non-finite
        // taper becomes 0, as does that of any shape but a box or cylinder.
        shape.taper = tapers && std::isfinite(r->taper) ? std::clamp(r->taper, -1.0f, 1.0f) : 0.0f;
        shape.castsShadow = r->castShadows;
        out.push_back(shape);
        // Pushed next to the shape, after the tests that skip a renderer, which keeps both lists
        // in step.
        if (objects) objects->push_back(&r->object());
    }
    return out;
}

namespace {

bool onScreenCanvas(const SceneObject& object);

void collectParticles(const platform::World& world, const EmitterTrails* trails,
                      SceneSnapshot& out) {
    for (const platform::ParticleEffect* effect : world.findAll<platform::ParticleEffect>()) {
        if (onScreenCanvas(effect->object())) continue;  // drawn with its canvas
        const Vec3 s = effect->transform().lossyScale();
        // Particles take one uniform size, so the axes are averaged: a scale of (1, 2, 3) gives 2.
        // Absolute values keep a mirrored axis from cancelling another.
        const float scale = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;
        addParticles(*effect, effect->transform().position(), scale, out.sprites, trails);
    }
}

// The root canvas decides, so an object under a nested canvas follows the outermost one. With no
// canvas at all the object belongs to the world.
bool onScreenCanvas(const SceneObject& object) {
    const platform::Canvas* canvas = platform::rootCanvasOf(object);
    return canvas && canvas->isScreenSpace();
}

// Needs a viewport with positive sides, since the aspect divides by its height; collectScene
// returns early otherwise. Labels are measured and projected first, then sorted, then emitted.
void collectWorldText(const platform::World& world, const CameraPose& camera, SceneSnapshot& out) {
    const Viewport vp = out.viewport;
    const Mat4 projection = projectionMatrix(camera, static_cast<float>(vp.width) / vp.height);
    const Mat4 viewProjection = projection * viewMatrix(camera);
    struct Placed {
        float distance;  // the clip w: farther first, so that nearer text covers it
        const platform::TextLabel* label;
        Vec2 at;
        float pixels;
    };
    std::vector<Placed> placed;
    for (const platform::TextLabel* label : world.findAll<platform::TextLabel>()) {
        if (label->text.empty() || label->color.a <= 0.0f || onScreenCanvas(label->object()))
            continue;
        const platform::Transform& t = label->transform();
        const Vec3 at = t.position();
        const float w = clipW(viewProjection, at);
        if (w <= 0.0f) continue;  // behind the camera
        const float worldHeight = label->fontSize * kWorldUnitsPerFontUnit * t.lossyScale().y;
        // The projection's y factor takes world height to clip space, w applies the distance, and
        // half the viewport height makes pixels. A 100-unit font at scale 1 is 0.6 world units
        // tall; with a y factor of 2, 1000 pixels of height and w = 10 it shows 60 pixels tall.
        const float pixels = worldHeight * projection.at(1, 1) * 0.5f * vp.height / w;
        // Written as a negation so that a NaN size is dropped along with text under one pixel.
        if (!(pixels >= 1.0f)) continue;
        const Vec3 ndc = transformPoint(viewProjection, at);
        // Text beyond the near or far plane is left out by hand here, because an overlay item
        // carries no depth to be clipped by.
        if (ndc.z < -1.0f || ndc.z > 1.0f) continue;
        placed.push_back({w,
                          label,
                          {(ndc.x + 1.0f) * 0.5f * vp.width, (ndc.y + 1.0f) * 0.5f * vp.height},
                          pixels});
    }
    // A stable sort keeps labels at equal distance in the order they were found, so they don't
    // swap places from frame to frame.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    for (const Placed& p : placed) {
        // A world label with a panel sits on a badge of the panel's colour, about as wide as
        // its text (the font's figures are about 0.64 em wide).
        if (const auto* panel = p.label->getComponent<platform::UiPanel>();
            panel && panel->enabled() && panel->color.a > 0.0f) {
            // Five characters at 20 pixels give a badge 76 wide and 25 tall. One character would
            // come to 24.8, so the height takes over as the least width and the badge is a full
            // circle.
            const float height = p.pixels * 1.25f;
            const float width = std::max(
                height, p.pixels * (0.64f * static_cast<float>(p.label->text.size()) + 0.6f));
            Color badge = panel->color;
            // The badge fades together with its label.
            badge.a *= p.label->color.a;
            out.overlay.push_back(
                PanelItem{{p.at.x - width * 0.5f, p.at.y - height * 0.5f, width, height},
                          height * 0.5f,
                          0.0f,
                          badge});
        }
        out.overlay.push_back(TextItem{p.label->text, p.at, p.pixels, p.label->color,
                                       p.label->alignment, true, 0.0f, p.label});
    }
}

Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color darker(Color c, float share) {
    return {c.r * (1.0f - share), c.g * (1.0f - share), c.b * (1.0f - share), c.a};
}

Rect moved(Rect r, Vec2 by) {
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}

// Walks one screen-space canvas, front to back in tree order.
class CanvasWalk {
public:
    CanvasWalk(const platform::Canvas& canvas, const platform::Screen& screen, Viewport viewport,
               std::vector<OverlayItem>& out)
        : factor_(canvas.effectiveScaleFactor()),
          toFramebuffer_{static_cast<float>(viewport.width) / static_cast<float>(screen.width()),
                         static_cast<float>(viewport.height) / static_cast<float>(screen.height())},
          out_(&out) {}

    // `pressed`: a button at or above the object is held, so its panels sink onto their lips.
    void visit(const SceneObject& object, float parentAlpha, Vec2 shift, bool onPanel,
               bool pressed) {
        if (!object.activeSelf()) return;
        float alpha = parentAlpha;
        // An object may carry several views, and their alphas multiply.
        for (const platform::UiView* view : object.getComponents<platform::UiView>())
            alpha *= view->alpha();
        // Alpha is handed down as a product, so nothing below a fully transparent object could
        // show and the whole subtree is skipped.
        if (alpha <= 0.0f) return;

        const platform::UiPlacement placement = platform::placementOf(object);
        const Rect canvasRect = placement.visual.apply(placement.layout);
        const Vec2 perUnit{factor_ * toFramebuffer_.x, factor_ * toFramebuffer_.y};
        // `shift` is already in framebuffer pixels, so it is added after the conversion. With a
        // scale factor of 1.5 and a framebuffer twice the screen's size, a canvas unit is 3
        // pixels.
        const Rect rect = moved({canvasRect.x * perUnit.x, canvasRect.y * perUnit.y,
                                 canvasRect.width * perUnit.x, canvasRect.height * perUnit.y},
                                shift);
        // The rectangle gets the visual scale through apply(); lengths that are not part of it,
        // such as font size and lip, need it multiplied in here. The absolute value keeps a
        // mirrored object's lengths positive.
        const Vec2 lengthScale{perUnit.x * std::abs(placement.visual.scale.x),
                               perUnit.y * std::abs(placement.visual.scale.y)};
        // Radii, outlines and softness need one unit for both axes; the smaller one keeps them
        // from outgrowing the tighter axis.
        const float lengthUnit = std::min(lengthScale.x, lengthScale.y);

        const auto* button = object.getComponent<platform::UiButton>();
        // Applied to the running alpha, so the button's children fade with it.
        if (button && !button->interactable) alpha *= kDisabledAlpha;
        const bool held = pressed || (button && button->isPressed());
        const auto* panel = object.getComponent<platform::UiPanel>();
        // From here on a disabled panel counts as absent: it neither draws nor sinks, and does not
        // count as a panel behind text.
        if (panel && !panel->enabled()) panel = nullptr;
        Vec2 sink{};
        if (panel) {
            const Vec2 lip{panel->shadowOffset.x * lengthScale.x,
                           panel->shadowOffset.y * lengthScale.y};
            // A lip of (0, -4) units at 3 pixels per unit moves a held face by (0, -12), exactly
            // onto its shadow's place.
            if (held) sink = lip;
            addPanel(*panel, rect, lip, sink, held, alpha, lengthUnit);
        }
        if (const auto* effect = object.getComponent<platform::ParticleEffect>();
            effect && effect->enabled() && effect->style == platform::ParticleStyle::Confetti) {
            // Flakes are set aside rather than appended, as they belong behind panels that the
            // walk has already emitted.
            addConfetti(*effect, rect, lengthUnit, alpha, confetti_);
        }
        if (const auto* label = object.getComponent<platform::TextLabel>();
            label && label->enabled() && !label->text.empty()) {
            addText(*label, moved(rect, sink), alpha, lengthScale.y, onPanel || panel);
        }
        // Sinks add up on the way down: inside a held panel sunk by 12 pixels, a child panel with
        // a 6-pixel lip ends 18 pixels from its resting place.
        for (const auto& child : object.children())
            visit(*child, alpha, shift + sink, onPanel || panel, held);
    }

    // The confetti flakes met on the walk: drawn behind all of the canvas's panels and texts.
    const std::vector<OverlayItem>& confetti() const { return confetti_; }

private:
    void addPanel(const platform::UiPanel& panel, Rect rect, Vec2 lip, Vec2 sink, bool held,
                  float alpha, float lengthUnit) {
        const float radius = std::max(0.0f, panel.cornerRadius * lengthUnit);
        // The shadow stays at the lip whether or not the button is held; the face is what moves.
        // It is pushed first so that the face covers it.
        if (panel.shadowColor.a > 0.0f) {
            out_->push_back(PanelItem{moved(rect, lip), radius,
                                      std::max(0.0f, panel.shadowSoftness * lengthUnit),
                                      withAlpha(panel.shadowColor, alpha)});
        }
        const Rect face = moved(rect, sink);
        const Color fill = held ? darker(panel.color, 0.08f) : panel.color;
        const float outline = panel.outlineWidth * lengthUnit;
        // The outline is a full panel in the outline colour with a smaller fill on top. For a
        // width of 100, a radius of 12 and an outline of 3, the fill is 94 wide with radius 9, so
        // both corners share a centre. A thick outline clamps the fill to zero size.
        if (outline > 0.0f && panel.outlineColor.a > 0.0f) {
            out_->push_back(PanelItem{face, radius, 0.0f, withAlpha(panel.outlineColor, alpha)});
            const Rect inner{face.x + outline, face.y + outline,
                             std::max(0.0f, face.width - 2.0f * outline),
                             std::max(0.0f, face.height - 2.0f * outline)};
            out_->push_back(
                PanelItem{inner, std::max(0.0f, radius - outline), 0.0f, withAlpha(fill, alpha)});
            return;
        }
        out_->push_back(PanelItem{face, radius, 0.0f, withAlpha(fill, alpha)});
    }

    void addText(const platform::TextLabel& label, Rect rect, float alpha, float scaleY,
                 bool onPanel) {
        const float pixels = label.fontSize * scaleY;
        if (!(pixels >= 1.0f) || label.color.a * alpha <= 0.0f) return;
        // The anchor is the vertical middle, and horizontally the edge or centre that the
        // alignment names, so the text must be laid out from the same side.
        const float middle = rect.y + rect.height * 0.5f;
        float x = rect.x + rect.width * 0.5f;
        if (label.alignment == platform::TextAlignment::Left) x = rect.x;
        if (label.alignment == platform::TextAlignment::Right) x = rect.x + rect.width;
        out_->push_back(TextItem{label.text,
                                 {x, middle},
                                 pixels,
                                 withAlpha(label.color, alpha),
                                 label.alignment,
                                 !onPanel,
                                 rect.width * kTextFill,
                                 &label});
    }

    float factor_;
    Vec2 toFramebuffer_;
    // Not owned: it points at the caller's list, which must outlive the walk.
    std::vector<OverlayItem>* out_;
    std::vector<OverlayItem> confetti_;
};

// Nested canvases are passed over here because the walk of their root reaches them as children.
void collectCanvases(const platform::World& world, SceneSnapshot& out) {
    std::vector<const platform::Canvas*> canvases;
    for (const platform::Canvas* canvas : world.findAll<platform::Canvas>()) {
        if (canvas->isRootCanvas() && canvas->isScreenSpace()) canvases.push_back(canvas);
    }
    // Pairs compare the mode first and false sorts before true, so a camera canvas with order 10
    // still lies below an overlay canvas with order 0.
    const auto rank = [](const platform::Canvas* c) {
        return std::pair{c->renderMode == platform::CanvasRenderMode::ScreenSpaceOverlay,
                         c->sortingOrder};
    };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const auto* a, const auto* b) { return rank(a) < rank(b); });
    for (const platform::Canvas* canvas : canvases) {
        CanvasWalk walk(*canvas, world.screen(), out.viewport, out.overlay);
        // The canvas's own object is active (findAll saw it); walk it and its tree.
        const SceneObject* above = canvas->object().parent();
        // Marks where this canvas begins, before the walk appends to the list.
        const std::size_t first = out.overlay.size();
        // The walk multiplies alphas from the canvas object down, so the views above it have to be
        // supplied as the starting value.
        walk.visit(canvas->object(), above ? platform::effectiveAlpha(*above) : 1.0f, {}, false,
                   false);
        // Inserting at the mark puts the flakes behind this canvas's items yet in front of the
        // canvases already collected.
        out.overlay.insert(out.overlay.begin() + static_cast<std::ptrdiff_t>(first),
                           walk.confetti().begin(), walk.confetti().end());
    }
}

}  // namespace

SceneSnapshot collectScene(const platform::World& world, Viewport viewport,
                           const std::optional<CameraPose>& camera, const EmitterTrails* trails) {
    SceneSnapshot out;
    out.viewport = viewport;
    out.camera = camera;
    // Nothing can show on an empty viewport, and the code below divides by its height.
    if (viewport.width <= 0 || viewport.height <= 0) return out;
    if (camera) {
        out.shapes = collectShapes(world);
        collectParticles(world, trails, out);
        collectWorldText(world, *camera, out);
    }
    collectCanvases(world, out);
    return out;
}

}  // namespace render
