/*
 * Stores distinct byte strings end to end and finds them again through a hash table with linear
 * probing. An id indexes the stored hashes and the key's bytes, while the slots hold only ids
 * shifted by one. Both find and insert rely on slotOf, which needs a free slot to stop at; insert
 * keeps one by growing the table. Keys are never removed, so a free slot proves that a key is
 * absent.
 */
#include "model/PositionTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace model {
namespace {

// A power of two, kept by doubling, so that size - 1 works as a bit mask.
constexpr std::size_t kFirstSlots = 1024;
constexpr std::uint32_t kMaxPositions = 1U << 31;

// Folds high bits into low ones, since the slot is picked from the low bits alone.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

}  // namespace

PositionTable::PositionTable(std::size_t keyBytes) : keyBytes_(keyBytes), slots_(kFirstSlots, 0) {
    // The leading 0 gives every key both a start and an end: key id spans offsets_[id] to
    // offsets_[id + 1].
    if (keyBytes_ == 0) offsets_.push_back(0);
}

std::uint64_t PositionTable::hashOf(std::span<const std::uint8_t> key) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ key.size();
    std::size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than cast, as the key's bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, key.data() + i, 8);
        h = mix(h ^ word);
    }
    std::uint64_t tail = 0;
    // An 11-byte key leaves 3 bytes here; the rest of the word stays zero.
    if (i < key.size()) std::memcpy(&tail, key.data() + i, key.size() - i);
    return mix(h ^ tail ^ (static_cast<std::uint64_t>(key.size() - i) << 56));
}

// The span points into bytes_, so a later insert may invalidate it. The id must be one the table
// gave out.
std::span<const std::uint8_t> PositionTable::key(std::uint32_t id) const {
    if (keyBytes_ > 0) return {bytes_.data() + static_cast<std::size_t>(id) * keyBytes_, keyBytes_};
    const std::uint64_t begin = offsets_[id];
    return {bytes_.data() + begin, static_cast<std::size_t>(offsets_[id + 1] - begin)};
}

// The slot that holds the key, or the free slot where it would go.
std::size_t PositionTable::slotOf(std::uint64_t hash, std::span<const std::uint8_t> key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = slots_[slot];
        if (entry == 0) return slot;
        const std::uint32_t id = entry - 1;
        // Comparing hashes first spares most byte comparisons; equal hashes still need one, as
        // different keys can share a hash.
        if (hashes_[id] != hash) continue;
        const auto stored = this->key(id);
        if (stored.size() == key.size() && std::equal(stored.begin(), stored.end(), key.begin()))
            return slot;
    }
}

std::optional<std::uint32_t> PositionTable::find(std::span<const std::uint8_t> key) const {
    const std::uint32_t entry = slots_[slotOf(hashOf(key), key)];
    if (entry == 0) return std::nullopt;
    return entry - 1;
}

PositionTable::Entry PositionTable::insert(std::span<const std::uint8_t> key) {
    if (keyBytes_ > 0 && key.size() != keyBytes_)
        throw std::length_error("a key of the wrong length");
    const std::uint64_t hash = hashOf(key);
    std::size_t slot = slotOf(hash, key);
    if (slots_[slot] != 0) return {slots_[slot] - 1, false};
    // Tested after the lookup, so a full table still answers for keys it holds.
    if (hashes_.size() >= kMaxPositions) throw std::length_error("too many positions");

    const auto id = static_cast<std::uint32_t>(hashes_.size());
    bytes_.insert(bytes_.end(), key.begin(), key.end());
    if (keyBytes_ == 0) offsets_.push_back(bytes_.size());
    hashes_.push_back(hash);
    // The slot found above is still right because slots_ has not changed since; growing has to
    // wait until the entry is in.
    slots_[slot] = id + 1;
    // At most half full, so that probes stay short.
    if (hashes_.size() * 2 > slots_.size()) grow();
    return {id, true};
}

void PositionTable::grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    // The stored ids are all distinct, so their kept hashes suffice and no key is read again.
    for (std::uint32_t id = 0; id < hashes_.size(); ++id) {
        std::size_t slot = hashes_[id] & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = id + 1;
    }
    slots_ = std::move(slots);
}

std::size_t PositionTable::memoryBytes() const {
    // Counts capacity, not size, because vectors hold reserved room as well.
    return bytes_.capacity() + offsets_.capacity() * sizeof(std::uint64_t) +
           hashes_.capacity() * sizeof(std::uint64_t) + slots_.capacity() * sizeof(std::uint32_t);
}

}  // namespace model
