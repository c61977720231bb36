#pragma once

#include <cstdint>

#include "board/Building.h"
#include "platform/Handle.h"

// A building with a number beside it, part of the board's model; nothing uses it today.
struct BuildingWithIndex {
    BuildingWithIndex(platform::Handle<Building> building_, std::int32_t index_)
        : building(building_), index(index_) {}

    platform::Handle<Building> building;
    std::int32_t index;
};
