/*
 * Fills a TypeRegistry with the engine's components and its animator controller asset, giving each
 * a name and tying field names to member pointers. A registry that already holds the first of
 * these types is left as it is, so repeated calls do no further work. The user interface types
 * come last, through a function of their own.
 */
#include "platform/PlatformTypes.h"

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/EngineCodecs.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Renderer.h"
#include "platform/StateDrivenCamera.h"
#include "platform/TextLabel.h"
#include "platform/VirtualCamera.h"
#include "platform/ui/UiFrameworkTypes.h"

namespace platform {

void registerPlatformTypes(TypeRegistry& registry) {
    // BoxCollider stands for the whole set, including the user interface types at the end. It must
    // stay registered here under this exact name, or the check stops recognising a registry that
    // has been filled.
    if (registry.contains("BoxCollider")) return;
    registry.component<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::isTrigger);

    // The strings are independent of the C++ identifiers, so renaming a member does not change the
    // name it is registered under.
    registry.component<Renderer>("Renderer")
        .field("material", &Renderer::material)
        .field("shape", &Renderer::shape)
        .field("center", &Renderer::center)
        .field("size", &Renderer::size)
        .field("detail", &Renderer::detail)
        .field("mark", &Renderer::mark)
        .field("taper", &Renderer::taper)
        .field("castShadows", &Renderer::castShadows);
    // Only the public settings are listed; the playing flags and clocks are private run-time state
    // that play, stop and onUpdate manage.
    registry.component<ParticleEffect>("ParticleEffect")
        .field("playOnStart", &ParticleEffect::playOnStart)
        .field("color", &ParticleEffect::color)
        .field("rate", &ParticleEffect::rate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("size", &ParticleEffect::size)
        .field("duration", &ParticleEffect::duration)
        .field("style", &ParticleEffect::style);
    registry.component<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("alignment", &TextLabel::alignment);
    registry.component<VirtualCamera>("VirtualCamera")
        .field("lens", &VirtualCamera::lens)
        .field("priority", &VirtualCamera::priority);

    // Registered through asset, unlike the components around it.
    registry.asset<AnimatorController>("AnimatorController")
        .field("defaultState", &AnimatorController::defaultState)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("layers", &AnimatorController::layers)
        .field("parameters", &AnimatorController::parameters);
    registry.component<Animator>("Animator").field("controller", &Animator::controller);
    registry.component<StateDrivenCamera>("StateDrivenCamera")
        .field("animator", &StateDrivenCamera::animator)
        .field("instructions", &StateDrivenCamera::instructions);

    registerUiFrameworkTypes(registry);
}

}  // namespace platform
