#pragma once

#include <algorithm>
#include <array>
#include <map>

#include <glm/vec2.hpp>

#include "ScratchDir.h"
#include "world/Chunk.h"

// A chunk built in a scratch directory, so nothing it saves lands in the repository. The
// directory outlives the chunk.
struct ScratchChunk {
    ScratchDir scratch;
    Chunk chunk;

    explicit ScratchChunk(glm::ivec2 pos = {0, 0}) : chunk(pos) {}
    void fill(BlockID id) { std::fill(chunk.blocks.begin(), chunk.blocks.end(), id); }
    void clear() { fill(BLOCK_AIR); }
};

using Cell = std::array<int, 3>;
using CellMap = std::map<Cell, BlockID>;

inline CellMap nonAirCells(const Chunk& chunk) {
    CellMap cells;
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                if (chunk.getBlock(x, y, z) != BLOCK_AIR) {
                    cells[{x, y, z}] = chunk.getBlock(x, y, z);
                }
            }
        }
    }
    return cells;
}
