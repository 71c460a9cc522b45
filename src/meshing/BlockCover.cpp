/*
 * Works out once per block id whether that block covers a face, then answers for a rectangle of
 * border cells by looking up each one. A single cell that does not cover gives a no.
 */
#include "meshing/BlockCover.h"

#include "blocks/BlockProperties.h"
#include "meshing/FaceTile.h"
#include "world/Chunk.h"

BlockCover::BlockCover(const BlockDataRegistry& registry,
                       const std::function<bool(const glm::vec2& tile)>& isCutout) {
    for (const auto& [id, data] : registry.registry) {
        // Skipped ids keep the table's initial false, so they hide nothing.
        if (id == BLOCK_AIR || isTransparent(id)) {
            continue;
        }
        bool solid = true;
        for (int face = 0; face < 6 && solid; ++face) {
            solid = !isCutout(faceTile(data.atlasOffset, data.faceType, face));
        }
        cover[id] = solid;
    }
}

bool BlockCover::hides(const Chunk& beside, int side, int along0, int along1, int up0,
                       int up1) const {
    // Without this, an empty rectangle would skip both loops and count as hidden.
    if (along0 >= along1 || up0 >= up1) {
        return false;
    }
    for (int y = up0; y < up1; ++y) {
        for (int a = along0; a < along1; ++a) {
            BlockID id = BLOCK_AIR;
            // The cells touched are the neighbour's nearest layer: a +z side meets its z = 0, a -z
            // side its last z.
            switch (side) {
            case 0:
                id = beside.getBlock(a, y, 0);
                break;
            case 1:
                id = beside.getBlock(a, y, Chunk::SIZE_Z - 1);
                break;
            case 2:
                id = beside.getBlock(0, y, a);
                break;
            case 3:
                id = beside.getBlock(Chunk::SIZE_X - 1, y, a);
                break;
            default:
                return false;
            }
            if (!cover[id]) {
                return false;
            }
        }
    }
    return true;
}
