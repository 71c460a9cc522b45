#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "blocks/BlockIDs.h"
#include "world/Chunk.h"

// The chunks the durability tests save, and contents that name the save they came from.

inline constexpr int SAVED_CHUNKS = 3;

inline glm::ivec2 savedChunkPosition(int chunkIndex) {
    return {chunkIndex - 1, -chunkIndex};
}

// All bytes but the chunk's mark change from one round to the next, so a file mixing two saves
// matches neither; the first four bytes spell the round, so rounds far apart differ too.
inline std::vector<BlockID> roundContents(int chunkIndex, long round) {
    std::vector<BlockID> blocks(Chunk::VOLUME);
    for (int i = 0; i < Chunk::VOLUME; ++i) {
        blocks[i] = BlockID((i + round * 7 + chunkIndex * 29) % BLOCK_COUNT);
    }
    long digits = round;
    for (int i = 0; i < 4; ++i, digits /= BLOCK_COUNT) {
        blocks[i] = BlockID(digits % BLOCK_COUNT);
    }
    blocks[4] = BlockID(chunkIndex);
    return blocks;
}
