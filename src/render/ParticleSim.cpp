#include "render/ParticleSim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace render {
namespace {

// A fixed hash of the particle number to [0, 1): every run draws the same particles.
float unitHash(std::uint32_t k, std::uint32_t salt) {
    std::uint32_t x = k * 0x9E3779B9U + salt * 0x85EBCA6BU;
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / static_cast<float>(1U << 24);
}

constexpr float kSpreadPerSize = 3.0f;  // how far a particle drifts, in particle sizes
// Where a puff starts, in particle sizes from the emitter: around the foot of whatever
// raised it (a landing building), not inside it.
constexpr float kStartPerSize = 1.2f;
constexpr float kRisePerSize = 1.5f;
constexpr float kFallPerSize = 12.0f;  // how far confetti falls in a second, in flake sizes

// The particles alive now: numbers first ... last, or none.
struct Alive {
    std::int64_t first = 0, last = -1;
};

Alive aliveOf(const platform::ParticleEffect& effect) {
    if (!effect.isPlaying() || effect.rate <= 0.0f || effect.effectiveLifetime() <= 0.0f ||
        effect.size <= 0.0f || !std::isfinite(effect.playTime()) ||
        !std::isfinite(effect.effectiveDuration()))
        return {};
    const double playTime = effect.playTime();
    const double rate = effect.rate;
    // Particles emitted so far: 0 .. last; the oldest alive left less than a lifetime ago.
    auto last = static_cast<std::int64_t>(std::floor(playTime * rate));
    if (effect.effectiveDuration() > 0.0f) {
        // Those that leave before the duration is up (a particle due on its last instant,
        // give or take rounding, is not).
        const double count = static_cast<double>(effect.effectiveDuration()) * rate;
        last = std::min(last, static_cast<std::int64_t>(std::ceil(count - 1e-6)) - 1);
    }
    const auto first = std::max<std::int64_t>(
        {0, static_cast<std::int64_t>(std::ceil((playTime - effect.effectiveLifetime()) * rate)),
         last - kMaxParticlesPerEffect + 1});
    return {first, last};
}

// A colour of the same lightness and saturation as `c`, its hue turned by `turn` (0 ... 1).
platform::Color turnedHue(platform::Color c, float turn) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float chroma = hi - lo;
    float hue = 0.0f;
    if (chroma > 0.0f) {
        if (hi == c.r)
            hue = std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
        else if (hi == c.g)
            hue = (c.b - c.r) / chroma + 2.0f;
        else
            hue = (c.r - c.g) / chroma + 4.0f;
    }
    hue = std::fmod(hue + turn * 6.0f, 6.0f);
    const float x = chroma * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    return {r + lo, g + lo, b + lo, c.a};
}

}  // namespace

void addParticles(const platform::ParticleEffect& effect, platform::Vec3 emitter, float scale,
                  std::vector<Sprite>& out, const EmitterTrails* trails) {
    const Alive alive = aliveOf(effect);
    const double playTime = effect.playTime();
    const double rate = effect.rate;
    const double lifetime = effect.effectiveLifetime();
    const float size = effect.size * scale;
    const bool confetti = effect.style == platform::ParticleStyle::Confetti;
    for (std::int64_t k = alive.first; k <= alive.last; ++k) {
        const double age = playTime - static_cast<double>(k) / rate;
        if (age < 0.0 || age >= lifetime) continue;
        const float life = static_cast<float>(age / lifetime);  // 0 new .. 1 gone
        const auto id = static_cast<std::uint32_t>(k);
        const platform::Vec3 from =
            trails ? trails->positionAt(effect, static_cast<double>(k) / rate, emitter) : emitter;
        if (confetti) {
            const float t = static_cast<float>(age);
            const platform::Vec3 offset{
                (unitHash(id, 1) - 0.5f) * 8.0f * size + std::sin(t * 5.0f + id) * size,
                -t * kFallPerSize * size * (0.6f + 0.4f * unitHash(id, 2)),
                (unitHash(id, 3) - 0.5f) * 8.0f * size};
            platform::Color color = turnedHue(effect.color, unitHash(id, 4));
            color.a *= std::min(1.0f, (1.0f - life) * 5.0f);
            out.push_back({from + offset, size, color});
            continue;
        }
        const float angle = unitHash(id, 1) * 2.0f * std::numbers::pi_v<float>;
        const float speed = 0.4f + 0.6f * unitHash(id, 2);
        const float drift = kStartPerSize / kSpreadPerSize +
                            (1.0f - (1.0f - life) * (1.0f - life)) * speed;  // slows down
        const platform::Vec3 offset{
            std::cos(angle) * drift * kSpreadPerSize * size,
            (0.2f + life * (0.6f + 0.4f * unitHash(id, 3))) * kRisePerSize * size,
            std::sin(angle) * drift * kSpreadPerSize * size};
        platform::Color color = effect.color;
        color.a *= (1.0f - life) * std::min(1.0f, life * 8.0f + 0.2f);
        out.push_back({from + offset, size * (0.5f + life), color});
    }
}

void addConfetti(const platform::ParticleEffect& effect, const platform::Rect& rect, float unit,
                 float alpha, std::vector<OverlayItem>& out) {
    const Alive alive = aliveOf(effect);
    const double playTime = effect.playTime();
    const double rate = effect.rate;
    const float size = effect.size * unit;
    for (std::int64_t k = alive.first; k <= alive.last; ++k) {
        const double age = playTime - static_cast<double>(k) / rate;
        if (age < 0.0 || age >= effect.effectiveLifetime()) continue;
        const float t = static_cast<float>(age);
        const float life = t / effect.effectiveLifetime();
        const auto id = static_cast<std::uint32_t>(k);
        const float fall = kFallPerSize * size * (0.7f + 0.6f * unitHash(id, 2));
        const float x =
            rect.x + unitHash(id, 1) * rect.width +
            std::sin(t * (2.0f + 2.0f * unitHash(id, 5)) + 6.28f * unitHash(id, 6)) * size * 1.5f;
        const float y = rect.y + rect.height + size - t * fall - 0.5f * t * t * size * 4.0f;
        // A flake turns in the plane and flips, so it flashes narrow and wide.
        const float flip = std::abs(std::cos(t * (3.0f + 4.0f * unitHash(id, 7)) + id));
        const platform::Vec2 extent{size, size * (0.25f + 0.4f * flip)};
        platform::Color color = turnedHue(effect.color, unitHash(id, 4));
        color.a *= alpha * std::min(1.0f, (1.0f - life) * 5.0f);
        if (color.a <= 0.0f) continue;
        PanelItem flake{
            {x - extent.x / 2, y - extent.y / 2, extent.x, extent.y}, size * 0.12f, 0.0f, color};
        flake.angle = unitHash(id, 8) * 6.28f + t * (unitHash(id, 9) - 0.5f) * 8.0f;
        out.push_back(flake);
    }
}

}  // namespace render
