/*
 * Stores block descriptions by id in a hash map, where registering replaces an earlier entry and
 * lookups never add one.
 */
#include "blocks/BlockDataRegistry.h"

#include <stdexcept>

void BlockDataRegistry::registerBlock(const BlockData& data) {
    registry[data.id] = data;
}

const BlockData& BlockDataRegistry::get(BlockID id) const {
    auto it = registry.find(id);
    if (it == registry.end()) {
        throw std::out_of_range("BlockDataRegistry: block ID not registered");
    }
    // The reference points into the map, so registering that id again changes what it shows.
    return it->second;
}

bool BlockDataRegistry::exists(BlockID id) const {
    return registry.count(id) != 0;
}
