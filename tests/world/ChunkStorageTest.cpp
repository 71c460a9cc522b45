/*
 * Checks the block array of a chunk in memory: where a cell is stored, what happens outside the
 * bounds, and how reads pass into linked neighbours. Links are plain pointers set by hand from one
 * chunk to another, so the order of construction and destruction matters in these tests. One test
 * also sends a change through the global block-change handler and recipe table, which it must
 * empty again before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AirChunk.h"
#include "ScratchDir.h"
#include "machines/SpatialRecipe.h"
#include "world/BlockChange.h"
#include "world/Chunk.h"

namespace {

struct Cell {
    int x, y, z;
};

class ChunkStorage : public testing::Test {
  protected:
    // Most chunks here keep saveOnDestroy set, so their destructors write files, and these belong
    // in a scratch directory.
    ScratchDir scratch;
};

} // namespace

TEST_F(ChunkStorage, CellsLandAtTheirIndexXFastestThenZThenY) {
    auto chunk = makeFilledChunk({0, 0});
    struct Case {
        Cell cell;
        int index;
    };
    // The index is x + 16 * z + 256 * y, so the last cell is 15 + 240 + 32512 = 32767. Each of the
    // first three cases moves along one axis and so shows that axis's stride alone.
    for (const Case& c : {Case{{1, 0, 0}, 1}, Case{{0, 0, 1}, 16}, Case{{0, 1, 0}, 256},
                          Case{{15, 127, 15}, 32767}}) {
        SCOPED_TRACE(c.index);
        chunk->setBlock(c.cell.x, c.cell.y, c.cell.z, BLOCK_STONE);
        EXPECT_EQ(chunk->blocks[c.index], BLOCK_STONE);
        EXPECT_EQ(chunk->getBlock(c.cell.x, c.cell.y, c.cell.z), BLOCK_STONE);
    }
}

TEST_F(ChunkStorage, OutOfRangeReadsAreAirAndWritesAreDropped) {
    auto chunk = makeFilledChunk({0, 0});
    const std::vector<BlockID> before = chunk->blocks;
    // Several of these would land on a real cell if only the index were checked: (16, 0, 0) gives
    // 16, which is (0, 0, 1), and (17, 0, 1) gives 33, which is (1, 0, 2). Each coordinate has to
    // be checked by itself.
    for (const Cell& c : {Cell{16, 0, 0}, Cell{0, 128, 0}, Cell{-1, 0, 0}, Cell{0, -1, 0},
                          Cell{0, 0, 16}, Cell{0, 0, -1}, Cell{17, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        chunk->setBlock(c.x, c.y, c.z, BLOCK_STONE);
        EXPECT_EQ(chunk->getBlock(c.x, c.y, c.z), BLOCK_AIR);
    }
    // Comparing all blocks finds a stray write that the reads above would miss.
    EXPECT_EQ(chunk->blocks, before);
    EXPECT_EQ(chunk->blocks.size(), 32768u);
}

TEST_F(ChunkStorage, NeighbourReadsTakeOneSidewaysStepOnly) {
    auto negX = makeFilledChunk({-1, 0}, BLOCK_DIRT);
    auto posX = makeFilledChunk({1, 0}, BLOCK_GRASS);
    auto negZ = makeFilledChunk({0, -1}, BLOCK_METAL);
    auto posZ = makeFilledChunk({0, 1}, BLOCK_STONE);
    // Built after its neighbours, so it is destroyed before them while it still links to them.
    auto centre = makeFilledChunk({0, 0});
    // One marked cell per neighbour pins the offset of the step, not just its direction.
    negX->setBlock(15, 7, 9, BLOCK_LEAVES);
    posX->setBlock(0, 7, 9, BLOCK_LEAVES);
    negZ->setBlock(9, 7, 15, BLOCK_LEAVES);
    posZ->setBlock(9, 7, 0, BLOCK_LEAVES);
    centre->setChunkNegX(negX.get());
    centre->setChunkPosX(posX.get());
    centre->setChunkNegZ(negZ.get());
    centre->setChunkPosZ(posZ.get());

    struct Case {
        Cell cell;
        BlockID expected;
    };
    // Stepping out at -1 reads cell 15 of the neighbour, and 16 reads its cell 0. Each leaf case
    // is paired with the cell beside it, which holds the neighbour's own fill, so a read that is
    // off by one gives the wrong block.
    const Case cases[] = {
        {{-1, 7, 9}, BLOCK_LEAVES},
        {{-1, 7, 8}, BLOCK_DIRT},
        {{16, 7, 9}, BLOCK_LEAVES},
        {{16, 7, 8}, BLOCK_GRASS},
        {{9, 7, -1}, BLOCK_LEAVES},
        {{8, 7, -1}, BLOCK_METAL},
        {{9, 7, 16}, BLOCK_LEAVES},
        {{8, 7, 16}, BLOCK_STONE},
        // Diagonals, two chunks away and heights outside 0..127 stay air whatever is linked.
        {{-1, 5, -1}, BLOCK_AIR},
        {{16, 5, 16}, BLOCK_AIR},
        {{-17, 5, 3}, BLOCK_AIR},
        {{3, -1, 3}, BLOCK_AIR},
        {{3, 128, 3}, BLOCK_AIR},
        {{-1, 128, 3}, BLOCK_AIR},
        {{3, 5, 3}, BLOCK_AIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y << "," << c.cell.z);
        EXPECT_EQ(centre->getBlockWithNeighbors(c.cell.x, c.cell.y, c.cell.z), c.expected);
    }

    // The same read gave leaves while the link was set.
    centre->setChunkNegX(nullptr);
    EXPECT_EQ(centre->getBlockWithNeighbors(-1, 7, 9), BLOCK_AIR);
}

TEST_F(ChunkStorage, ExposureLooksThroughLinksAndTreatsOutsideAsAir) {
    auto negX = makeFilledChunk({-1, 0}, BLOCK_STONE);
    auto solid = makeFilledChunk({0, 0}, BLOCK_STONE); // outlived by the chunk it links to
    // All six cells around this one are stone and inside the chunk.
    EXPECT_FALSE(solid->isBlockExposed(7, 64, 7));
    EXPECT_TRUE(solid->isBlockExposed(7, 127, 7));
    EXPECT_TRUE(solid->isBlockExposed(7, 0, 7));
    // Without a link the cell at x = -1 counts as air. Once the stone neighbour is linked, the
    // same block is covered.
    EXPECT_TRUE(solid->isBlockExposed(0, 64, 7));
    solid->setChunkNegX(negX.get());
    EXPECT_FALSE(solid->isBlockExposed(0, 64, 7));

    solid->setBlock(7, 65, 7, BLOCK_AIR);
    EXPECT_TRUE(solid->isBlockExposed(7, 64, 7));
    // The cell is air itself but has stone on all six sides: the answer depends on the neighbours,
    // not on the cell asked about.
    EXPECT_FALSE(solid->isBlockExposed(7, 65, 7));
}

TEST_F(ChunkStorage, UpdateOnAnUndisplayedChunkRunsTheMatcherButBuildsNoMesh) {
    struct Call {
        int x, y, z;
    };
    std::vector<Call> calls;
    // A machine with no requirements fires on every placement of its trigger and writes its
    // product next to it, as real machines do.
    g_spatialRecipes[BLOCK_METAL].push_back(SpatialRecipe{{},
                                                          [&calls](Chunk* c, int x, int y, int z) {
                                                              calls.push_back({x, y, z});
                                                              c->setBlock(x, y + 1, z, BLOCK_STONE);
                                                          },
                                                          "test machine",
                                                          "test"});

    // Connects updateBlock to the matcher. It has to be set before the update for the recipe to
    // fire.
    setBlockChangeHandler(trySpatialRecipes);

    auto chunk = makeFilledChunk({0, 0});
    // Set by hand as a marker: building a mesh would clear it or replace the buffers, so finding
    // it still set shows that nothing was built.
    chunk->merged = true;
    chunk->updateBlock(0, 10, 15, BLOCK_METAL);
    // The table and the handler are global. They are reset before the checks because a failing
    // ASSERT returns at once and would leave them behind for later tests.
    g_spatialRecipes.erase(BLOCK_METAL);
    setBlockChangeHandler(nullptr);

    EXPECT_EQ(chunk->getBlock(0, 10, 15), BLOCK_METAL);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 0);
    EXPECT_EQ(calls[0].y, 10);
    EXPECT_EQ(calls[0].z, 15);
    EXPECT_EQ(chunk->getBlock(0, 11, 15), BLOCK_STONE);
    EXPECT_EQ(chunk->cachedScene, nullptr);
    EXPECT_EQ(chunk->selfMesh, nullptr);
    EXPECT_EQ(chunk->selfTransparentMesh, nullptr);
    EXPECT_TRUE(chunk->merged);
}

// Links run both ways here, so the side chunks hold pointers to the centre. Its destructor must
// clear them, or they would point to freed memory.
TEST_F(ChunkStorage, DestroyedChunkLeavesNoLinkBehind) {
    auto centre = makeFilledChunk({0, 0});
    auto sides = std::vector<std::unique_ptr<Chunk>>();
    sides.push_back(makeFilledChunk({1, 0}));
    sides.push_back(makeFilledChunk({-1, 0}));
    sides.push_back(makeFilledChunk({0, 1}));
    sides.push_back(makeFilledChunk({0, -1}));
    centre->setChunkPosX(sides[0].get());
    sides[0]->setChunkNegX(centre.get());
    centre->setChunkNegX(sides[1].get());
    sides[1]->setChunkPosX(centre.get());
    centre->setChunkPosZ(sides[2].get());
    sides[2]->setChunkNegZ(centre.get());
    centre->setChunkNegZ(sides[3].get());
    sides[3]->setChunkPosZ(centre.get());

    centre.reset();
    for (const auto& side : sides) {
        EXPECT_EQ(side->neighborPosX, nullptr);
        EXPECT_EQ(side->neighborNegX, nullptr);
        EXPECT_EQ(side->neighborPosZ, nullptr);
        EXPECT_EQ(side->neighborNegZ, nullptr);
    }
}
