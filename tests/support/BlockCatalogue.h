#pragma once

#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockTable.h"

// The block catalogue as the scene fills it, for tests that need names and tiles but no GL side.
struct BlockCatalogue {
    BlockDataRegistry registry;

    BlockCatalogue() { registerBlockTable(registry); }
};
