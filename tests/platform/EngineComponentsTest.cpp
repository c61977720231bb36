// The engine's drawable and camera components: their behaviour, and that every field a
// designer sets survives a template copy and reads from content.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/ParticleEffect.h"
#include "platform/Reflection.h"
#include "platform/Renderer.h"
#include "platform/StateDrivenCamera.h"
#include "platform/TextLabel.h"
#include "platform/VirtualCamera.h"
#include "platform/World.h"
#include "platform/content/ContentReader.h"
#include "support/NoContent.h"

namespace {

using platform::Vec3;
using platform::World;

// Compares each axis within an absolute tolerance, because turning by 90 degrees in floats leaves
// small rounding errors where exact zeros are expected.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

TEST(RendererBounds, FollowTheObjectsPlacementUpItsParents) {
    World world;
    platform::SceneObject& parent = world.createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    platform::SceneObject& o = world.createObject("Box", &parent);
    o.transform().setLocalPosition({0, 1, 0});
    o.transform().setLocalEulerAngles({0, 90, 0});  // local x turns onto world z
    auto& r = o.addComponent<platform::Renderer>();
    r.center = {0, 0.5f, 0};
    r.size = {4, 1, 1};

    const platform::Bounds b = r.worldBounds();
    // The box centre sits at (0, 0.5, 0) + (0, 1, 0) = (0, 1.5, 0) in the parent, as the turn
    // about y leaves it alone. The parent doubles that to (0, 3, 0) and adds 10 on x. The size (4,
    // 1, 1) becomes (1, 1, 4) by the turn, then (2, 2, 8) by the scale.
    expectNear(b.center, {10, 3, 0});
    expectNear(b.size, {2, 2, 8});

    r.shape = platform::ShapeKind::Quad;  // flat: no depth of its own
    // The depth a quad drops is its local z, which the turn lays along world x, so x becomes 0
    // even though size.z is still 1.
    expectNear(r.worldBounds().size, {0, 2, 8});
}

TEST(ParticleEffectPlay, AnOwnersStopBeforeTheEffectStartsUpWinsOverPlayOnStart) {
    World world;
    auto tree = platform::SceneObject::createDetached("Building");
    auto trail = platform::SceneObject::createDetached("Trail");
    auto& stopped = trail->addComponent<platform::ParticleEffect>();
    // Called while the object is still detached, before the component has started. The stop has to
    // be remembered until then, or starting up would set the effect playing again.
    stopped.stop();
    auto& dust = tree->addComponent<platform::ParticleEffect>();
    // Moving the owning pointer leaves the object where it is, so the reference to its component
    // stays valid through both this move and the attach.
    tree->adoptChild(std::move(trail));
    world.attach(std::move(tree));
    EXPECT_FALSE(stopped.isPlaying());
    // The other effect keeps its default settings and plays as soon as the tree is attached,
    // before a frame has run. It shows that the first one is silent because of its stop.
    EXPECT_TRUE(dust.isPlaying());

    world.runFrame(0.25f);
    world.runFrame(0.25f);
    EXPECT_FLOAT_EQ(dust.playTime(), 0.5f);
    // Playing again while already playing restarts the clock from 0 instead of carrying on from
    // 0.5.
    dust.play();
    EXPECT_EQ(dust.playTime(), 0.0f);
}

TEST(ParticleEffectPlay, ConfettiIsCutShortWhereThePlayerAsksForLessMotion) {
    World world;
    auto& confetti = world.createObject("Confetti").addComponent<platform::ParticleEffect>();
    confetti.style = platform::ParticleStyle::Confetti;
    confetti.duration = 1.6f;
    confetti.lifetime = 3.2f;
    // The authored fields stay untouched. The effective values are worked out when asked for, so a
    // change of the world's setting reaches effects that already exist.
    EXPECT_EQ(confetti.effectiveDuration(), 1.6f);
    world.setReducedMotion(true);
    EXPECT_EQ(confetti.effectiveDuration(), platform::ParticleEffect::kReducedConfettiSeconds);
    EXPECT_EQ(confetti.effectiveLifetime(), platform::ParticleEffect::kReducedConfettiLifetime);
    auto& dust = world.createObject("Dust").addComponent<platform::ParticleEffect>();
    dust.duration = 0.5f;
    EXPECT_EQ(dust.effectiveDuration(), 0.5f) << "only celebrations are cut";
    // A flake born at 1.6 s and living 3.2 s would last until 4.8 s, so one frame of two seconds
    // is enough to tell the shortened effect from the authored one.
    world.runFrame(2.0f);
    EXPECT_FALSE(confetti.needsFrames()) << "its flakes are gone within two seconds";
}

TEST(EngineComponentFields, TravelWithATemplateCopy) {
    World world;
    auto made = std::make_shared<platform::AnimatorController>();
    made->states = {{"Game", "", 0.0f}};
    // The controller is filled in through a mutable pointer first, then shared as const; the
    // animator gets only the const view.
    std::shared_ptr<const platform::AnimatorController> controller = made;
    platform::Template prefab("Director");
    platform::SceneObject& root = prefab.root();
    auto& renderer = root.addComponent<platform::Renderer>();
    renderer.material.color = {0.1f, 0.2f, 0.3f, 0.4f};
    renderer.shape = platform::ShapeKind::Cylinder;
    renderer.center = {1, 2, 3};
    renderer.size = {4, 5, 6};
    auto& effect = root.addComponent<platform::ParticleEffect>();
    // Checked below through isPlaying: had the copy lost this flag, the effect would start playing
    // once it is in the world.
    effect.playOnStart = false;
    effect.color = {1, 0, 0, 1};
    effect.rate = 7;
    effect.lifetime = 2;
    effect.size = 3;
    auto& label = root.addComponent<platform::TextLabel>();
    label.text = "+100";
    label.fontSize = 12;
    label.color = {0, 1, 0, 1};
    label.alignment = platform::TextAlignment::Right;
    auto& animator = root.addComponent<platform::Animator>();
    animator.controller = controller;
    auto child = platform::SceneObject::createDetached("Cam");
    auto& cam = child->addComponent<platform::VirtualCamera>();
    cam.priority = 3;
    cam.lens.fieldOfView = 40;
    cam.lens.orthographicSize = 2;
    cam.lens.nearClipPlane = 0.3f;
    cam.lens.farClipPlane = 90;
    cam.lens.dutch = 5;
    cam.lens.lensShift = {0.1f, 0.2f};
    cam.lens.gateFit = platform::GateFit::Overscan;
    cam.lens.sensorSize = {20, 10};
    cam.lens.orthographic = true;
    cam.lens.physicalProperties = true;
    auto& driver = root.addComponent<platform::StateDrivenCamera>();
    driver.animator = &animator;
    driver.instructions = {{"Game", &cam}};
    // The camera's object joins the tree only after the driver already refers to it. Both ends
    // must be inside the template's tree before the copy is made, so that the reference can be
    // redirected to the copied camera.
    root.adoptChild(std::move(child));

    platform::SceneObject& copy = world.instantiate(prefab.root());
    const auto* r = copy.getComponent<platform::Renderer>();
    EXPECT_EQ(r->material, renderer.material);
    EXPECT_EQ(r->shape, renderer.shape);
    EXPECT_EQ(r->center, renderer.center);
    EXPECT_EQ(r->size, renderer.size);
    const auto* e = copy.getComponent<platform::ParticleEffect>();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->color, effect.color);
    EXPECT_EQ(e->rate, 7);
    EXPECT_EQ(e->lifetime, 2);
    EXPECT_EQ(e->size, 3);
    const auto* l = copy.getComponent<platform::TextLabel>();
    EXPECT_EQ(l->text, "+100");
    EXPECT_EQ(l->fontSize, 12);
    EXPECT_EQ(l->color, label.color);
    EXPECT_EQ(l->alignment, platform::TextAlignment::Right);
    // The controller is a shared asset, so the copy points at the same one rather than at a
    // duplicate.
    EXPECT_EQ(copy.getComponent<platform::Animator>()->controller, controller);
    const auto* c = copy.child(0).getComponent<platform::VirtualCamera>();
    EXPECT_EQ(c->lens, cam.lens);
    EXPECT_EQ(c->priority, 3);
    // References inside the copied tree point at the copies.
    const auto* d = copy.getComponent<platform::StateDrivenCamera>();
    // A plain member copy would leave this pointing at the template's own animator, which is not
    // in the world.
    EXPECT_EQ(d->animator.get(), copy.getComponent<platform::Animator>());
    ASSERT_EQ(d->instructions.size(), 1u);
    EXPECT_EQ(d->instructions[0].state, "Game");
    EXPECT_EQ(d->instructions[0].camera.get(), c);
}

TEST(EngineComponentFields, ReadFromContentWithNamedEnumerations) {
    World world;
    testing_support::NoContent loader;
    // References go by id, not by name. The driver names an object that is its own owner and,
    // through "cam", one that appears later in the text, so they can only be settled once the
    // objects they name exist.
    const auto roots = platform::readScene(platform::Json::parse(R"({"objects": [
        {"name": "Director", "id": "dir",
         "components": [
           {"type": "Renderer", "material": {"color": "#FF0000"}, "shape": "Cylinder",
            "size": [1, 2, 1]},
           {"type": "TextLabel", "text": "0", "alignment": "Left"},
           {"type": "Animator", "controller": null},
           {"type": "StateDrivenCamera", "animator": {"ref": "dir"},
            "instructions": [{"state": "Game", "camera": {"ref": "cam"}}]}],
         "children": [
           {"name": "GameCam", "id": "cam",
            "components": [{"type": "VirtualCamera", "priority": 1,
                            "lens": {"fieldOfView": 35, "gateFit": "Fill"}}]}]}
    ]})"),
                                           "scenes/Environment.json", loader);
    ASSERT_EQ(roots.size(), 1u);
    const platform::SceneObject& o = *roots[0];
    // A colour of six hex digits carries no alpha and reads as fully opaque.
    EXPECT_EQ(o.getComponent<platform::Renderer>()->material.color, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(o.getComponent<platform::Renderer>()->shape, platform::ShapeKind::Cylinder);
    EXPECT_EQ(o.getComponent<platform::TextLabel>()->alignment, platform::TextAlignment::Left);
    const auto* cam = o.child(0).getComponent<platform::VirtualCamera>();
    EXPECT_EQ(cam->lens.fieldOfView, 35);
    EXPECT_EQ(cam->lens.gateFit, platform::GateFit::Fill);
    // A lens field left out of the content keeps the default of LensSettings, even though its
    // neighbours were given.
    EXPECT_EQ(cam->lens.nearClipPlane, platform::LensSettings{}.nearClipPlane);
    const auto* d = o.getComponent<platform::StateDrivenCamera>();
    EXPECT_EQ(d->animator.get(), o.getComponent<platform::Animator>());
    ASSERT_EQ(d->instructions.size(), 1u);
    EXPECT_EQ(d->instructions[0].camera.get(), cam);
}

}  // namespace
