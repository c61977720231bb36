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
constexpr float kRisePerSize = 1.5f;

}  // namespace

void addParticles(const platform::ParticleEffect& effect, platform::Vec3 emitter, float scale,
                  std::vector<Sprite>& out) {
    if (!effect.isPlaying() || effect.rate <= 0.0f || effect.lifetime <= 0.0f ||
        effect.size <= 0.0f || !std::isfinite(effect.playTime()))
        return;
    const double playTime = effect.playTime();
    const double rate = effect.rate;
    const double lifetime = effect.lifetime;
    // Particles emitted so far: 0 .. last; the oldest alive left less than a lifetime ago.
    const auto last = static_cast<std::int64_t>(std::floor(playTime * rate));
    const auto first = std::max<std::int64_t>(
        {0, static_cast<std::int64_t>(std::ceil((playTime - lifetime) * rate)),
         last - kMaxParticlesPerEffect + 1});
    const float size = effect.size * scale;
    for (std::int64_t k = first; k <= last; ++k) {
        const double age = playTime - static_cast<double>(k) / rate;
        if (age < 0.0 || age >= lifetime) continue;
        const float life = static_cast<float>(age / lifetime);  // 0 new .. 1 gone
        const auto id = static_cast<std::uint32_t>(k);
        const float angle = unitHash(id, 1) * 2.0f * std::numbers::pi_v<float>;
        const float speed = 0.4f + 0.6f * unitHash(id, 2);
        const float drift = (1.0f - (1.0f - life) * (1.0f - life)) * speed;  // slows down
        const platform::Vec3 offset{
            std::cos(angle) * drift * kSpreadPerSize * size,
            (0.2f + life * (0.6f + 0.4f * unitHash(id, 3))) * kRisePerSize * size,
            std::sin(angle) * drift * kSpreadPerSize * size};
        platform::Color color = effect.color;
        color.a *= (1.0f - life) * std::min(1.0f, life * 8.0f + 0.2f);
        out.push_back({emitter + offset, size * (0.5f + life), color});
    }
}

}  // namespace render
