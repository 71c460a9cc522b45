// greedyMerge of blocks the input describes, with the neighbours it chooses linked. The header
// byte picks the linked sides, whether ids may be any byte (unregistered ones included) and
// whether the chunks start from generated terrain or from air; two 16-bit values place the
// chunk; the rest is a list of writes (boxes, single blocks, raw runs) into any of the five.
// FuzzedDataProvider takes these integers from the end of the input backwards.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzWorkDir.h"
#include "MeshInvariants.h"
#include "blocks/BlockTable.h"
#include "world/Chunk.h"

namespace {

enum Side : int { POS_X, NEG_X, POS_Z, NEG_Z };
constexpr int SIDE_COUNT = 4;
constexpr std::uint8_t RAW_IDS = 1 << 4;
constexpr std::uint8_t TERRAIN = 1 << 5;
constexpr int MAX_RUN = 512;

struct Neighbourhood {
    BlockDataRegistry registry; // the catalogue as the scene fills it
    // Slot 0 is the chunk being meshed, then one per side.
    std::array<std::unique_ptr<Chunk>, 1 + SIDE_COUNT> chunks;
    std::array<std::vector<BlockID>, 1 + SIDE_COUNT> terrain;
};

Neighbourhood* hood = nullptr;

void link(Chunk& centre, std::uint8_t flags) {
    Chunk* side[SIDE_COUNT];
    for (int i = 0; i < SIDE_COUNT; ++i) {
        side[i] = (flags & (1 << i)) != 0 ? hood->chunks[1 + i].get() : nullptr;
    }
    centre.setNeighborPosX(side[POS_X]);
    centre.setNeighborNegX(side[NEG_X]);
    centre.setNeighborPosZ(side[POS_Z]);
    centre.setNeighborNegZ(side[NEG_Z]);
}

BlockID blockFrom(FuzzedDataProvider& input, bool rawIds) {
    const auto byte = input.ConsumeIntegral<std::uint8_t>();
    return rawIds ? byte : BlockID(byte % BLOCK_COUNT);
}

void applyWrite(FuzzedDataProvider& input, bool rawIds) {
    const int kind = input.ConsumeIntegralInRange(0, 2);
    Chunk& chunk = *hood->chunks[input.ConsumeIntegralInRange(0, SIDE_COUNT)];
    const BlockID id = blockFrom(input, rawIds);
    if (kind == 0) {
        int low[3], high[3];
        const int size[3] = {Chunk::SIZE_X, Chunk::SIZE_Y, Chunk::SIZE_Z};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = input.ConsumeIntegralInRange(0, size[axis] - 1);
            high[axis] = input.ConsumeIntegralInRange(low[axis], size[axis] - 1);
        }
        for (int y = low[1]; y <= high[1]; ++y) {
            for (int z = low[2]; z <= high[2]; ++z) {
                for (int x = low[0]; x <= high[0]; ++x) {
                    chunk.setBlock(x, y, z, id);
                }
            }
        }
    } else if (kind == 1) {
        const int x = input.ConsumeIntegralInRange(0, Chunk::SIZE_X - 1);
        const int y = input.ConsumeIntegralInRange(0, Chunk::SIZE_Y - 1);
        const int z = input.ConsumeIntegralInRange(0, Chunk::SIZE_Z - 1);
        chunk.setBlock(x, y, z, id);
    } else {
        int at = input.ConsumeIntegralInRange(0, Chunk::VOLUME - 1);
        const int length = input.ConsumeIntegralInRange(0, MAX_RUN);
        for (int i = 0; i < length && at < Chunk::VOLUME && input.remaining_bytes() > 0; ++i) {
            chunk.blocks[at++] = blockFrom(input, rawIds);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzWorkDir();
    hood = new Neighbourhood();
    registerBlockTable(hood->registry);
    // Face type 3 shifts the top, bottom and front tiles, so every tile rule can show up.
    hood->registry.registerBlock(BlockData(BLOCK_BRICK2, {7, 5}, "Brenvik", true, 3));
    // Built once: each construction generates terrain, far more work than one merge.
    const glm::ivec2 at[1 + SIDE_COUNT] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 1 + SIDE_COUNT; ++i) {
        hood->chunks[i] = std::make_unique<Chunk>(at[i]);
        hood->chunks[i]->saveOnDestroy = false;
        hood->terrain[i] = hood->chunks[i]->blocks;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto flags = input.ConsumeIntegral<std::uint8_t>();
    const bool rawIds = (flags & RAW_IDS) != 0;
    for (int i = 0; i < 1 + SIDE_COUNT; ++i) {
        Chunk& chunk = *hood->chunks[i];
        if ((flags & TERRAIN) != 0) {
            chunk.blocks = hood->terrain[i];
        } else {
            std::fill(chunk.blocks.begin(), chunk.blocks.end(), BLOCK_AIR);
        }
    }
    Chunk& centre = *hood->chunks[0];
    // The mesher only adds the position to its output, so one chunk object serves every place.
    centre.chunkPosition.x = input.ConsumeIntegral<std::int16_t>();
    centre.chunkPosition.y = input.ConsumeIntegral<std::int16_t>();
    link(centre, flags);
    while (input.remaining_bytes() > 0) {
        applyWrite(input, rawIds);
    }

    centre.merged = false;
    centre.greedyMerge(hood->registry);
    requireWellFormedMesh(centre);
    requireExactFaceCover(centre, hood->registry);
    return 0;
}
