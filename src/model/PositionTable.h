#pragma once

// The positions a search has reached, each stored once as a string of bytes and numbered
// from 0 in the order it first came in. Looking a position up costs one hash of its bytes;
// the table grows by doubling, so a search never visits a position twice.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace model {

class PositionTable {
public:
    // `keyBytes`: the length of every key, or 0 when keys differ in length.
    explicit PositionTable(std::size_t keyBytes = 0);

    struct Entry {
        std::uint32_t id;
        bool added;  // false: it was there already
    };
    // Throws std::length_error past 2^31 positions or a fixed key of the wrong length.
    Entry insert(std::span<const std::uint8_t> key);
    std::optional<std::uint32_t> find(std::span<const std::uint8_t> key) const;
    std::span<const std::uint8_t> key(std::uint32_t id) const;

    std::size_t size() const { return hashes_.size(); }
    // About what the table holds in memory.
    std::size_t memoryBytes() const;

private:
    static std::uint64_t hashOf(std::span<const std::uint8_t> key);
    std::size_t slotOf(std::uint64_t hash, std::span<const std::uint8_t> key) const;
    void grow();

    std::size_t keyBytes_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint64_t> offsets_;  // for keys of any length: where each one starts
    std::vector<std::uint64_t> hashes_;
    std::vector<std::uint32_t> slots_;  // id + 1; 0 is a free slot
};

}  // namespace model
