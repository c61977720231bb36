#pragma once

// The game's sound effects, each made by the synthesiser (audio/Synth.h) from oscillators,
// envelopes and noise: nothing is recorded or downloaded.

#include <array>
#include <string_view>

namespace audio {

enum class SoundEffect {
    Landing,      // a building lands on a tower: a soft wooden thud
    DoubleStack,  // a tower lands on a tower of its level: a rising three-note fanfare
    Notice,       // a "+100" notice rises: a bright two-partial chime
    ButtonTap,    // a button is tapped: a short rounded click
};

inline constexpr std::array<SoundEffect, 4> kAllSoundEffects = {
    SoundEffect::Landing, SoundEffect::DoubleStack, SoundEffect::Notice, SoundEffect::ButtonTap};

constexpr std::string_view nameOf(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Landing:
            return "landing";
        case SoundEffect::DoubleStack:
            return "doubleStack";
        case SoundEffect::Notice:
            return "notice";
        case SoundEffect::ButtonTap:
            return "buttonTap";
    }
    return "?";
}

}  // namespace audio
