#pragma once

// The merge check, by which a board ends: two free buildings of one colour can still stack,
// wherever they stand; once no two share a colour, the board has ended. The board checks it
// after every plain move (board/GridEnding.cpp), the game shell before it searches or hints
// (host/), and the rules model after every swipe and on every position it searches (model/).
//
//   rules::MergeCheck<rules::ColourValues> merges;
//   for (const Building& b : freeBuildings)
//       if (merges.see(b.color)) return true;  // a merge is left
//
// Only the colours count, each by its own equality: ColourValues for the game's colours,
// ColourNumbers for the model's.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "util/SameColour.h"

namespace rules {

// The game's colours seen, one by sameColour (util/SameColour.h).
class ColourValues {
public:
    // Whether the colour was seen already.
    bool insert(platform::Color colour) {
        for (const platform::Color& seen : seen_) {
            if (sameColour(seen, colour)) return true;
        }
        seen_.push_back(colour);
        return false;
    }

private:
    std::vector<platform::Color> seen_;
};

// The rules model's colours seen: numbers up to 255. Levels have a few colours: the first 64
// stay in a register.
class ColourNumbers {
public:
    // Whether the colour was seen already.
    bool insert(std::uint8_t colour) {
        if (colour < 64) [[likely]]
            return insertInto(low_, colour);
        return insertInto(high_[(colour >> 6) - 1], colour & 63);
    }

private:
    static bool insertInto(std::uint64_t& word, unsigned bit) {
        const bool was = ((word >> bit) & 1) != 0;
        word |= 1ULL << bit;
        return was;
    }

    std::uint64_t low_ = 0;
    std::array<std::uint64_t, 3> high_{};
};

template <class Seen>
class MergeCheck {
public:
    // Counts the colour of one free building; answers whether a merge is left so far.
    template <class Colour>
    bool see(const Colour& colour) {
        merge_ = seen_.insert(colour) || merge_;
        return merge_;
    }
    bool mergeLeft() const { return merge_; }

private:
    Seen seen_;
    bool merge_ = false;
};

}  // namespace rules
