/*
 * Stores keys sorted by time, finds the segment around a time by binary search and blends its two
 * keys. The constructor and the content reader both insert through addKey, which refuses
 * non-finite and repeated times. evaluate relies on that: its search needs the order, and no
 * segment can have zero length.
 */
#include "platform/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

bool earlier(const Keyframe& key, float time) {
    return key.time < time;
}

// For keys (0, 0) and (1, 2) with an out-tangent of 0 and an in-tangent of 1, time 0.5 gives
// weights 0.5, 0.125, 0.5 and -0.125, so 0.5 * 2 - 0.125 * 1 = 0.875.
float hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    // Tangents are slopes per second; the spline's parameter runs over the whole span.
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

}  // namespace

Curve::Curve(std::span<const Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& k : keys) {
        if (!addKey(k)) {
            throw std::invalid_argument("a curve cannot have two keys at the time " +
                                        std::to_string(k.time));
        }
    }
}

const Keyframe& Curve::key(std::size_t index) const {
    if (index >= keys_.size()) {
        throw std::out_of_range("the curve has " + std::to_string(keys_.size()) +
                                " keys; there is no key " + std::to_string(index));
    }
    return keys_[index];
}

std::optional<std::size_t> Curve::addKey(Keyframe key) {
    // A NaN time compares false with everything, which would break both the sorted order and the
    // duplicate test.
    if (!std::isfinite(key.time)) {
        throw std::invalid_argument("a curve key needs a finite time");
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, earlier);
    if (at != keys_.end() && at->time == key.time) return std::nullopt;
    // Taken before the insertion, which can invalidate the iterator.
    const auto index = static_cast<std::size_t>(at - keys_.begin());
    keys_.insert(at, key);
    return index;
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN would pass both range checks below, and the search would then return the end.
    if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
    // These two returns leave only times strictly between the first and last key, so `next` has a
    // key before it and is never the end.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return hermite(*(next - 1), *next, time);
}

void FieldCodec<Curve>::read(const Json& j, Curve& d, ReadContext& ctx) {
    std::vector<Keyframe> keys;
    FieldCodec<std::vector<Keyframe>>::read(j, keys, ctx);
    Curve curve;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Inserting one by one lets content list its keys in any order.
        if (!curve.addKey(keys[i])) {
            ctx.enter(i);
            ctx.fail("a second key at the time " + detail::shortest(keys[i].time).dump());
        }
    }
    d = std::move(curve);
}

Json FieldCodec<Curve>::write(const Curve& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const Keyframe& k : v.keys())
        out.push_back(FieldCodec<Keyframe>::write(k, ctx));
    return out;
}

}  // namespace platform
