#pragma once

#include <span>
#include <string_view>

#include "blocks/BlockDataRegistry.h"

struct BlockTableRow {
    BlockID id;
    int column;
    int row;
    std::string_view name;
};

// The 91 block kinds with their atlas cells and display names, one row per id 1 ... 91.
std::span<const BlockTableRow> blockTable();

// Registers every row; grass is the one kind whose top and bottom use neighbouring cells.
void registerBlockTable(BlockDataRegistry& registry);
