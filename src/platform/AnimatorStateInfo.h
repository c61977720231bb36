#pragma once

// What an animator tells about the state a layer is in: which state, where it sits and
// how long it has been playing. Names are compared through their hashes, so a state can
// be asked about by name or by an identifier computed once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The animator's name identifier: FNV-1a of the name's bytes, stable across runs and
// usable at compile time.
constexpr std::int32_t animatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

struct AnimatorStateInfo {
    std::size_t layer = 0;
    // False for a layer without a state (an animator without a controller); such a
    // description names nothing.
    bool hasState = false;
    std::string name;
    std::int32_t nameHash = 0;      // of the state's name
    std::int32_t fullPathHash = 0;  // of "<layer name>.<state name>"
    std::string clip;
    float length = 0.0f;  // the clip's length in seconds
    float time = 0.0f;    // seconds of scaled time spent in the state

    // Whether `stateName` names this state: its own name, or its layer's name and its own
    // joined by a dot ("Base Layer.Idle").
    bool isName(std::string_view stateName) const { return isName(animatorNameHash(stateName)); }
    bool isName(std::int32_t hash) const {
        return hasState && (hash == nameHash || hash == fullPathHash);
    }

    friend bool operator==(const AnimatorStateInfo&, const AnimatorStateInfo&) = default;
};

}  // namespace platform
