/*
 * Keeps one replaceable callback for the whole program and forwards block changes to it;
 * installing an empty function turns announcements off.
 */
#include "world/BlockChange.h"

#include <utility>

namespace {

BlockChangeHandler& blockChangeHandler() {
    static BlockChangeHandler handler;
    return handler;
}

} // namespace

void setBlockChangeHandler(BlockChangeHandler handler) {
    blockChangeHandler() = std::move(handler);
}

void announceBlockChange(Chunk* chunk, int x, int y, int z, BlockID placed) {
    if (blockChangeHandler()) {
        blockChangeHandler()(chunk, x, y, z, placed);
    }
}
