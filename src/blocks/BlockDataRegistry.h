#pragma once

#include <unordered_map>

#include "blocks/BlockData.h"

// Filled once while the scene is built, before the chunk worker starts; afterwards get and
// exists are read without a lock from any thread.
class BlockDataRegistry {
  public:
    std::unordered_map<BlockID, BlockData> registry;

    BlockDataRegistry() = default;

    // The last registration of an id wins.
    void registerBlock(const BlockData& data);
    // Throws std::out_of_range("BlockDataRegistry: block ID not registered") for unknown ids.
    const BlockData& get(BlockID id) const;
    bool exists(BlockID id) const;
};
