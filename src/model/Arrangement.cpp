/*
 * Reduces a board to one colour per spot, packs that into a compact key and plays swipes on the
 * unpacked form. A search can unpack a stored key, swipe into a second buffer, test it with
 * canMerge and pack the result. Buffers are raw pointers, so the caller must supply spots()
 * colours and keyBytes() bytes.
 */
#include "model/Arrangement.h"

#include <stdexcept>

#include "rules/MergeCheck.h"

namespace model {

Arrangement arrangementOf(const BoardShape& shape, const Board& board) {
    Arrangement spots(static_cast<std::size_t>(shape.spotCount()), 0);
    for (int spot = 0; spot < shape.spotCount(); ++spot) {
        // The bottom floor comes first and alone gives the tower its colour; the floors above are
        // dropped.
        const auto tower = board.tower(shape.cellOfSpot(spot));
        if (!tower.empty()) spots[static_cast<std::size_t>(spot)] = tower.front().colour;
    }
    return spots;
}

// Keeps a pointer to the shape, which must outlive these rules. Up to 15 colours plus 0 for empty
// fit in four bits; five spots then take (5 + 1) / 2 = 3 bytes.
ArrangementRules::ArrangementRules(const BoardShape& shape, int colourCount)
    : shape_(&shape),
      nibbles_(colourCount < 16),
      keyBytes_(nibbles_ ? static_cast<std::size_t>(shape.spotCount() + 1) / 2
                         : static_cast<std::size_t>(shape.spotCount())) {
    if (colourCount > 255) throw std::invalid_argument("at most 255 colours");
}

void ArrangementRules::pack(const Colour* spots, std::uint8_t* key) const {
    const auto n = static_cast<std::size_t>(shape_->spotCount());
    if (!nibbles_) {
        std::copy(spots, spots + n, key);
        return;
    }
    // The even spot goes in the low half and the odd one in the high half: colours 1, 2, 3 give
    // 0x21, 0x03. Writing i + 1 < n avoids the unsigned wrap of n - 1 at zero.
    for (std::size_t i = 0; i + 1 < n; i += 2)
        key[i / 2] = static_cast<std::uint8_t>(spots[i] | (spots[i + 1] << 4));
    if (n % 2 == 1) key[n / 2] = spots[n - 1];
}

void ArrangementRules::unpack(const std::uint8_t* key, Colour* spots) const {
    const auto n = static_cast<std::size_t>(shape_->spotCount());
    if (!nibbles_) {
        std::copy(key, key + n, spots);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        spots[i] = static_cast<Colour>((key[i / 2] >> ((i % 2) * 4)) & 0x0F);
}

void ArrangementRules::swipe(const Colour* from, Direction direction, Colour* to) const {
    const std::uint16_t* order = shape_->runSpots(direction).data();
    for (const BoardShape::Run& run : shape_->runs(direction)) {
        // From the run's far end back: a building of the colour of the last one placed
        // climbs onto it; one of another colour takes the next spot.
        std::uint32_t write = run.begin;
        // Reset for each run, so buildings never merge across an obstacle. A run of 1, 0, 1, 2
        // from the far end becomes 1, 2, 0, 0.
        Colour anchor = 0;
        for (std::uint32_t i = run.begin; i < run.end; ++i) {
            const Colour c = from[order[i]];
            if (c == 0 || c == anchor) continue;
            to[order[write++]] = c;
            anchor = c;
        }
        // Clears the rest of the run, since the target may hold an earlier arrangement.
        for (; write < run.end; ++write)
            to[order[write]] = 0;
    }
}

bool ArrangementRules::canMerge(const Colour* spots) const {
    rules::MergeCheck<rules::ColourNumbers> merges;
    for (int i = 0; i < shape_->spotCount(); ++i) {
        if (spots[i] != 0 && merges.see(spots[i])) return true;
    }
    return false;
}

}  // namespace model
