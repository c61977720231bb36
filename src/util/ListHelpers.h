#pragma once

// Generic list helpers of the framework's toolbox: shuffling, swapping, comparing as
// multisets, picking at random and copying one row out of a 2-D array. The random draws
// come from the engine-wide generator of the current world.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/World.h"

namespace Brevant::Utils {

// A rectangular 2-D array, stored row after row.
template <class T>
struct Array2D {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<T> cells;  // rows x columns, row after row

    T& at(std::size_t row, std::size_t column) { return cells.at(row * columns + column); }
    const T& at(std::size_t row, std::size_t column) const {
        return cells.at(row * columns + column);
    }
};

struct ListHelpers {
    // In-place Fisher-Yates from the back: count - 1 draws, none for 0 or 1 elements.
    template <class List>
    static void Shuffle(List& list) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const std::int32_t k = platform::random().range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // Swaps the last occurrences of the two values; a value that does not occur stands
    // for index 0.
    template <class List, class T>
    static void SwapElements(List& list, const T& firstElement, const T& secondElement) {
        std::size_t i1 = 0;
        std::size_t i2 = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == firstElement) i1 = i;
            if (list[i] == secondElement) i2 = i;
        }
        using std::swap;
        swap(list[i1], list[i2]);
    }

    // Same elements with the same multiplicities, in any order. A missing list (nullptr)
    // compares false, even with another missing list.
    template <class T, class Hash = std::hash<T>>
    static bool CompareLists(const std::vector<T>* aListA, const std::vector<T>* aListB) {
        if (!aListA || !aListB) return false;
        if (aListA->size() != aListB->size()) return false;
        if (aListA->empty()) return true;
        std::unordered_map<T, int, Hash> counts;
        for (const T& item : *aListA)
            ++counts[item];
        for (const T& item : *aListB) {
            const auto found = counts.find(item);
            if (found == counts.end()) return false;
            if (--found->second <= 0) counts.erase(found);
        }
        return counts.empty();
    }
    template <class T>
    static bool CompareLists(const std::vector<T>& aListA, const std::vector<T>& aListB) {
        return CompareLists(&aListA, &aListB);
    }

    // An element at a random index; the list must not be empty.
    template <class List>
    static auto PickRandom(const List& list) -> typename List::value_type {
        const auto index = platform::random().range(0, static_cast<std::int32_t>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // A new list holding row `rowIndex`, columns in order; the row must exist.
    template <class T>
    static std::vector<T> GetJustOneDimensionOfArray(const Array2D<T>& array,
                                                     std::size_t rowIndex) {
        std::vector<T> row;
        row.reserve(array.columns);
        for (std::size_t column = 0; column < array.columns; ++column) {
            row.push_back(array.cells.at(rowIndex * array.columns + column));
        }
        return row;
    }
};

}  // namespace Brevant::Utils
