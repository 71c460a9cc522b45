/*
 * Covers a chunk's life from filling to saving, its links to four side neighbours, and the path of
 * a block edit. Neighbour links are plain pointers without ownership, so a dying chunk must remove
 * itself from both sides. An edit is stored first, then announced, then shown by re-meshing.
 */
#include "world/Chunk.h"

#include "world/BlockChange.h"
#include "world/ChunkMeshes.h"

Chunk::Chunk(const glm::ivec2& pos) : blocks(VOLUME, BLOCK_AIR), chunkPosition(pos) {
    if (!load()) {
        generate();
    }
    // Contents just loaded or generated count as unchanged, even if filling them went through
    // setBlock.
    changed = false;
}

Chunk::Chunk(const glm::ivec2& pos, std::vector<BlockID> contents)
    : blocks(std::move(contents)), chunkPosition(pos) {
    // Short contents are padded with air and long ones cut, so every index computed for in-bounds
    // coordinates exists.
    blocks.resize(VOLUME, BLOCK_AIR);
}

Chunk::~Chunk() {
    if (saveOnDestroy && !protectFile) {
        save();
    }
    unlinkNeighbors();
    if (selfMesh != nullptr || selfTransparentMesh != nullptr) {
        releaseChunkMeshes(*this);
    }
}

void Chunk::unlinkNeighbors() {
    // A neighbour's link is cleared only while it still points here, so a link already given to
    // another chunk survives.
    if (neighborPosX != nullptr && neighborPosX->neighborNegX == this) {
        neighborPosX->neighborNegX = nullptr;
    }
    if (neighborNegX != nullptr && neighborNegX->neighborPosX == this) {
        neighborNegX->neighborPosX = nullptr;
    }
    if (neighborPosZ != nullptr && neighborPosZ->neighborNegZ == this) {
        neighborPosZ->neighborNegZ = nullptr;
    }
    if (neighborNegZ != nullptr && neighborNegZ->neighborPosZ == this) {
        neighborNegZ->neighborPosZ = nullptr;
    }
    neighborPosX = neighborNegX = neighborPosZ = neighborNegZ = nullptr;
}

BlockID Chunk::getBlockWithNeighbors(int x, int y, int z) const {
    if (inBounds(x, y, z)) {
        return blocks[index(x, y, z)];
    }
    // One sideways step only: the neighbour's own bounds check turns diagonals and heights
    // outside 0..127 into air.
    if (x < 0 && neighborNegX != nullptr) {
        // For example, x = -1 becomes 15 in the neighbour, while x = -17 becomes -1 there and
        // reads as air.
        return neighborNegX->getBlock(x + SIZE_X, y, z);
    }
    if (x >= SIZE_X && neighborPosX != nullptr) {
        return neighborPosX->getBlock(x - SIZE_X, y, z);
    }
    if (z < 0 && neighborNegZ != nullptr) {
        return neighborNegZ->getBlock(x, y, z + SIZE_Z);
    }
    if (z >= SIZE_Z && neighborPosZ != nullptr) {
        return neighborPosZ->getBlock(x, y, z - SIZE_Z);
    }
    return BLOCK_AIR;
}

bool Chunk::isBlockExposed(int x, int y, int z) const {
    if (getBlock(x, y, z) == BLOCK_AIR) {
        return false;
    }
    // A missing neighbour reads as air, so a solid block on an unlinked border counts as exposed,
    // as does one at the bottom or top of the chunk.
    return getBlockWithNeighbors(x + 1, y, z) == BLOCK_AIR ||
           getBlockWithNeighbors(x - 1, y, z) == BLOCK_AIR ||
           getBlockWithNeighbors(x, y + 1, z) == BLOCK_AIR ||
           getBlockWithNeighbors(x, y - 1, z) == BLOCK_AIR ||
           getBlockWithNeighbors(x, y, z + 1) == BLOCK_AIR ||
           getBlockWithNeighbors(x, y, z - 1) == BLOCK_AIR;
}

void Chunk::releaseMeshBuffers() {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<float>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
    std::vector<std::uint8_t>().swap(faces);
    std::vector<float>().swap(Cvertices);
    std::vector<std::uint32_t>().swap(Cindices);
}

void Chunk::updateBlock(int x, int y, int z, BlockID id) {
    setBlock(x, y, z, id);
    // The handler runs after the store, so it sees the new block, and before the re-mesh, so
    // blocks it writes in this chunk are included.
    announceBlockChange(this, x, y, z, id);
    remeshTouching(x, z);
}

void Chunk::remeshTouching(int x, int z) {
    if (cachedScene == nullptr) {
        return;
    }
    merged = false;
    showChunk(*this, cachedScene);
    // Only border columns reach a neighbour: x = 0 touches the -x one and x = 15 the +x one. A
    // corner such as (0, 15) touches two, so up to three chunks are shown again.
    for (Chunk* touched :
         {x <= 0 ? neighborNegX : nullptr, x >= SIZE_X - 1 ? neighborPosX : nullptr,
          z <= 0 ? neighborNegZ : nullptr, z >= SIZE_Z - 1 ? neighborPosZ : nullptr}) {
        if (touched != nullptr) {
            touched->merged = false;
            showChunk(*touched, cachedScene);
        }
    }
}
