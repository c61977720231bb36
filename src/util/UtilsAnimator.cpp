/*
 * Answers questions about an animator's current states by comparing names through isName. Since
 * the state is not asked for its own name, currentClip tries the controller's clips in order, and
 * both the name and the length query build on it. IsInState walks the layers instead, and
 * ResetAllTriggers the parameters.
 */
#include <stdexcept>
#include <string>

#include "util/Utils.h"

namespace Brevant::Utils {

namespace {

// Rejects a negative layer before the cast, which would turn -1 into the largest std::size_t.
std::size_t layerIndex(int layer) {
    if (layer < 0) throw std::out_of_range("there is no animator layer " + std::to_string(layer));
    return static_cast<std::size_t>(layer);
}

// The first clip, in the controller's order, that names the layer's current state.
std::optional<platform::AnimationClipInfo> currentClip(const platform::Animator& animator,
                                                       int layer) {
    const platform::AnimatorStateInfo state = animator.currentStateInfo(layerIndex(layer));
    for (const platform::AnimationClipInfo& clip : animator.animationClips()) {
        if (state.isName(clip.name)) return clip;
    }
    // Reached when no clip shares the state's name; the callers turn it into no name and a length
    // of 0.
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Utils::GetCurrentStateName(const platform::Animator& animator,
                                                      int layer) {
    if (auto clip = currentClip(animator, layer)) return std::move(clip->name);
    return std::nullopt;
}

float Utils::GetCurrentClipLength(const platform::Animator& animator, int layer) {
    const auto clip = currentClip(animator, layer);
    return clip ? clip->length : 0.0f;
}

bool Utils::IsInState(const platform::Animator& animator, std::string_view stateName,
                      platform::AnimatorStateInfo& animatorStateInfo) {
    for (std::size_t layer = 0; layer < animator.layerCount(); ++layer) {
        platform::AnimatorStateInfo state = animator.currentStateInfo(layer);
        if (state.isName(stateName)) {
            animatorStateInfo = std::move(state);
            return true;
        }
    }
    // The out parameter is filled on this path too, so a false result does not leave the caller's
    // old description in place.
    animatorStateInfo = animator.currentStateInfo(0);
    return false;
}

void Utils::ResetAllTriggers(platform::Animator& animator) {
    for (const platform::AnimatorParameter& parameter : animator.parameters()) {
        animator.resetTrigger(parameter.name);
    }
}

}  // namespace Brevant::Utils
