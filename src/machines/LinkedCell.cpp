#include "machines/LinkedCell.h"

#include "world/Chunk.h"

namespace {

// Steps along x until the cell is inside a chunk's columns, or the links run out.
Chunk* stepX(Chunk* chunk, int& x) {
    while (chunk != nullptr && x < 0) {
        chunk = chunk->neighborNegX;
        x += Chunk::SIZE_X;
    }
    while (chunk != nullptr && x >= Chunk::SIZE_X) {
        chunk = chunk->neighborPosX;
        x -= Chunk::SIZE_X;
    }
    return chunk;
}

Chunk* stepZ(Chunk* chunk, int& z) {
    while (chunk != nullptr && z < 0) {
        chunk = chunk->neighborNegZ;
        z += Chunk::SIZE_Z;
    }
    while (chunk != nullptr && z >= Chunk::SIZE_Z) {
        chunk = chunk->neighborPosZ;
        z -= Chunk::SIZE_Z;
    }
    return chunk;
}

} // namespace

BlockID LinkedCell::block() const {
    return chunk != nullptr ? chunk->getBlock(x, y, z) : BlockID(BLOCK_AIR);
}

LinkedCell linkedCell(Chunk* from, int x, int y, int z) {
    if (from == nullptr || y < 0 || y >= Chunk::SIZE_Y) {
        return {};
    }
    // A diagonal cell is reached along x then z, or along z then x when a link on the first way
    // is missing.
    int ax = x, az = z;
    Chunk* chunk = stepZ(stepX(from, ax), az);
    if (chunk == nullptr) {
        ax = x;
        az = z;
        chunk = stepX(stepZ(from, az), ax);
    }
    if (chunk == nullptr) {
        return {};
    }
    return {chunk, ax, y, az};
}
