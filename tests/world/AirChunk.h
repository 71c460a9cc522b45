#pragma once

#include <algorithm>
#include <memory>

#include <glm/vec2.hpp>

#include "world/Chunk.h"

// A chunk whose contents do not depend on terrain generation: built, then filled with one block.
// Run inside a ScratchDir, since the chunk saves itself when destroyed.
inline std::unique_ptr<Chunk> makeFilledChunk(glm::ivec2 position, BlockID fill = BLOCK_AIR) {
    auto chunk = std::make_unique<Chunk>(position);
    std::fill(chunk->blocks.begin(), chunk->blocks.end(), fill);
    return chunk;
}
