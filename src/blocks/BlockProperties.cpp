/*
 * Answers yes-or-no questions about block ids from three independent tables, each filled from a
 * list of ids on its first query. A new block kind has to be considered for each list separately,
 * since none is derived from another.
 */
#include "blocks/BlockProperties.h"

#include <array>
#include <initializer_list>

namespace {

// A membership table over every byte value: one indexed load per query, no hashing.
using BlockSet = std::array<bool, 256>;

BlockSet makeSet(std::initializer_list<BlockID> ids) {
    BlockSet set{};
    for (BlockID id : ids) {
        // The index is not range-checked, so ids must stay within 0 to 255. Listing an id twice
        // does no harm.
        set[id] = true;
    }
    return set;
}

} // namespace

bool collidable(BlockID bid) {
    // This list names the exceptions: an id left out stops characters. Iron bars are absent here
    // although they are drawn crossed, so they still block the way.
    static const BlockSet uncollBlocks = makeSet({
        BLOCK_AIR,
        BLOCK_WATER,
        BLOCK_GRASS_DOODADD,
        BLOCK_FLOWER1,
        BLOCK_FLOWER2,
        BLOCK_FLOWER3,
        BLOCK_MILK,
        BLOCK_CABBAGE,
        BLOCK_JETPACK,
        BLOCK_CRYSTAL_BALL,
        BLOCK_ATOM,
        BLOCK_BLACK_DWARF,
        BLOCK_SITTING_FIGURE,
        BLOCK_FLOWER4,
        BLOCK_FLOWER5,
    });
    return !uncollBlocks[bid];
}

bool isCrossBlock(BlockID id) {
    static const BlockSet crossBlocks = makeSet({
        BLOCK_TRIANGLE,       BLOCK_WATER,          BLOCK_GRASS_DOODADD, BLOCK_BARRELS,
        BLOCK_SPACE_DOODADD1, BLOCK_FLOWER1,        BLOCK_FLOWER2,       BLOCK_FLOWER3,
        BLOCK_FENCE_MODERN,   BLOCK_SCOPE,          BLOCK_IRON_BARS,     BLOCK_MILK,
        BLOCK_CABBAGE,        BLOCK_JETPACK,        BLOCK_CRYSTAL_BALL,  BLOCK_ATOM,
        BLOCK_BLACK_DWARF,    BLOCK_SITTING_FIGURE, BLOCK_FLOWER4,       BLOCK_FLOWER5,
        BLOCK_MEATBALL,
    });
    return crossBlocks[id];
}

bool isTransparent(BlockID bid) {
    // Air belongs here but not among the cross blocks, as it has nothing to draw.
    static const BlockSet transBlocks = makeSet({
        BLOCK_AIR,           BLOCK_TRIANGLE,       BLOCK_WATER,
        BLOCK_GRASS_DOODADD, BLOCK_SPACE_DOODADD1, BLOCK_FLOWER1,
        BLOCK_FLOWER2,       BLOCK_FLOWER3,        BLOCK_FENCE_MODERN,
        BLOCK_SCOPE,         BLOCK_IRON_BARS,      BLOCK_MILK,
        BLOCK_CABBAGE,       BLOCK_JETPACK,        BLOCK_CRYSTAL_BALL,
        BLOCK_ATOM,          BLOCK_BLACK_DWARF,    BLOCK_SITTING_FIGURE,
        BLOCK_FLOWER4,       BLOCK_FLOWER5,        BLOCK_MEATBALL,
    });
    return transBlocks[bid];
}
