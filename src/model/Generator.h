#pragma once

// Candidate boards for designers: random boards of a given size, colours and obstacles,
// kept only when the model proves that their par is the one asked for and that they have
// no dead end. Each candidate is made from one seed alone, so the seed in a generated
// file's name makes the same board again.
//
// A candidate: `obstacles` obstacles on random cells, then for each colour two or three
// level-1 buildings (or `buildings` in all, shared out as evenly as the colours allow) on
// random free cells. Colours are the game's own, in the order r b y g p o s.

#include <cstdint>
#include <optional>
#include <vector>

#include "format/LevelFile.h"
#include "model/Explorer.h"
#include "model/Search.h"

namespace model {

struct GeneratorSettings {
    int width = 5;
    int height = 5;
    int colours = 2;  // 1 to 7
    int obstacles = 0;
    int buildings = 0;  // 0: two or three of each colour
    int par = 4;
    SearchLimits limits{300'000, 0.0};  // for proving one candidate
};

// Throws std::invalid_argument for settings no board can meet (too many buildings and
// obstacles for the cells, fewer than two buildings a colour, a colour count out of range).
void checkSettings(const GeneratorSettings& settings);

// The candidate of a seed, before any proof. Its name says its size and seed.
LevelDescription candidateBoard(const GeneratorSettings& settings, std::uint64_t seed);

struct Proof {
    bool accepted = false;
    Exploration exploration;
};
// Whether the candidate meets the settings: searched to the end, par as asked, no dead end.
Proof prove(const LevelDescription& candidate, const GeneratorSettings& settings);

}  // namespace model
