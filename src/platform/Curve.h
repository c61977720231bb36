#pragma once

// A keyframed curve: keys with a time, a value and the slopes on either side of the key,
// kept in increasing time order. Between two keys the curve follows the cubic Hermite
// spline through their values with the left key's out-tangent and the right key's
// in-tangent (slopes in value per second); before the first key and after the last it
// holds that key's value. A tangent that is not finite makes its segment a step that
// holds the left key's value until the right key. An empty curve reads 0 everywhere.
//
// Content form: an array of keys, tangents optional (0 when left out).
//
//   "curve": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 1}]

#include <cstddef>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "platform/RecordCodec.h"

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; throws std::invalid_argument when two share a time or one has a
    // time that is not finite.
    explicit Curve(std::span<const Keyframe> keys);

    std::size_t keyCount() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    // Throws std::out_of_range past the last key.
    const Keyframe& key(std::size_t index) const;
    std::span<const Keyframe> keys() const { return keys_; }

    // Inserts the key at its place in time and returns its index. A time that already has
    // a key leaves the curve as it was and returns none; a time that is not finite throws
    // std::invalid_argument.
    std::optional<std::size_t> addKey(Keyframe key);
    std::optional<std::size_t> addKey(float time, float value, float inTangent, float outTangent) {
        return addKey(Keyframe{time, value, inTangent, outTangent});
    }

    // NaN for a NaN time.
    float evaluate(float time) const;

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<Keyframe> : RecordCodec<Keyframe> {
    static constexpr auto members = std::make_tuple(
        requiredMember("time", &Keyframe::time), requiredMember("value", &Keyframe::value),
        optionalMember("inTangent", &Keyframe::inTangent),
        optionalMember("outTangent", &Keyframe::outTangent));
};

template <>
struct FieldCodec<Curve> {
    static void copy(const Curve& s, Curve& d, const CloneMap&) { d = s; }
    static void read(const Json& j, Curve& d, ReadContext& ctx);
    static Json write(const Curve& v, WriteContext& ctx);
};

}  // namespace platform
