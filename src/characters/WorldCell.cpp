/*
 * Maps world-space points to block cells and reads or changes the block there. cellAt checks the
 * height first and only then looks up the chunk, so a cell may have a height but no chunk.
 */
#include "characters/WorldCell.h"

#include <cmath>

#include "world/Chunk.h"
#include "world/Coordinates.h"
#include "world/World.h"

namespace {

int blockCoordinate(float v) {
    // Floor rather than truncation, so -0.5 belongs to block -1 and not to block 0.
    return clampedInt(std::floor(static_cast<double>(v)), CELL_LIMIT);
}

} // namespace

BlockID WorldCell::block() const {
    // An unloaded cell reads as air; callers that must tell the two apart ask loaded() first, as
    // marchRay does.
    return chunk != nullptr ? chunk->getBlock(x, y, z) : BlockID(BLOCK_AIR);
}

void WorldCell::update(BlockID id) const {
    if (chunk != nullptr) {
        chunk->updateBlock(x, y, z, id);
        if (world != nullptr) {
            world->coverAround(*chunk);
        }
    }
}

glm::ivec3 WorldCell::worldBlock() const {
    // Uses chunk without a null test, so the cell must be loaded.
    const glm::ivec2 at = chunk->getChunkPosition();
    return glm::ivec3(at.x * Chunk::SIZE_X + x, y, at.y * Chunk::SIZE_Z + z);
}

WorldCell cellAt(const glm::vec3& worldPos, const World& world) {
    WorldCell cell;
    cell.world = &world;
    const int blockY = blockCoordinate(worldPos.y);
    if (blockY < 0 || blockY >= Chunk::SIZE_Y) {
        // Here y is still -1 and chunk null, so both inWorld and loaded answer false.
        return cell;
    }
    const int blockX = blockCoordinate(worldPos.x);
    const int blockZ = blockCoordinate(worldPos.z);
    cell.chunk = world.getChunk(chunkOf(blockX), chunkOf(blockZ));
    cell.x = localOf(blockX);
    cell.y = blockY;
    cell.z = localOf(blockZ);
    return cell;
}
