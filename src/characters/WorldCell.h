#pragma once

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"

class Chunk;
class World;

// A block cell found from a world-space point: its loaded chunk and local coordinates.
// Main thread only.
struct WorldCell {
    Chunk* chunk = nullptr;       // null: the chunk is not loaded
    const World* world = nullptr; // the world it was found in, if any
    int x = 0;
    int y = -1; // -1: outside the world's 0 ... 127 heights
    int z = 0;

    bool inWorld() const { return y >= 0; }
    bool loaded() const { return chunk != nullptr; }
    BlockID block() const;
    // Chunk::updateBlock, then the world refreshes what the chunks around it hide of each other.
    void update(BlockID id) const;
    // World block coordinates of a loaded cell.
    glm::ivec3 worldBlock() const;
};

// Coordinates are clamped to this many blocks before the integer conversion, which keeps it
// defined for huge or non-finite positions; no chunk is ever loaded that far out.
constexpr double CELL_LIMIT = 1 << 30;

// Looks up the cell holding the point; far-out coordinates land in chunks that are never loaded.
WorldCell cellAt(const glm::vec3& worldPos, const World& world);
