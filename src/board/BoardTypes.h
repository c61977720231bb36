#pragma once

#include "board/GridIndex.h"
#include "platform/Reflection.h"

// Content form of a cell index: [x, y].
template <>
struct platform::FieldCodec<GridIndex> {
    static void copy(const GridIndex& s, GridIndex& d, const CloneMap&) { d = s; }
    static void read(const Json& j, GridIndex& d, ReadContext& ctx);
    static Json write(const GridIndex& v, WriteContext&) { return Json::array({v.row, v.column}); }
};

// Registers the board's component types and their content fields.
void registerBoardTypes(platform::TypeRegistry& registry);
