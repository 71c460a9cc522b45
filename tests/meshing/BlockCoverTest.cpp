#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "BlockCatalogue.h"
#include "blocks/BlockProperties.h"
#include "meshing/BlockCover.h"
#include "world/Chunk.h"

namespace {

class BlockCoverTest : public ::testing::Test {
  protected:
    BlockCatalogue catalogue;
    // Leaves stand in for a block whose tile has empty texels.
    glm::vec2 leafTile = catalogue.registry.get(BLOCK_LEAVES).atlasOffset;
    BlockCover cover{catalogue.registry,
                     [this](const glm::vec2& tile) { return tile == leafTile; }};

    // Built from its contents (all air) and never saved.
    static std::unique_ptr<Chunk> airChunk() {
        auto chunk = std::make_unique<Chunk>(glm::ivec2(0, 0), std::vector<BlockID>{});
        chunk->saveOnDestroy = false;
        return chunk;
    }
};

TEST_F(BlockCoverTest, OnlyCubeBlocksWithoutEmptyTexelsCover) {
    EXPECT_TRUE(cover.covers(BLOCK_STONE));
    EXPECT_TRUE(cover.covers(BLOCK_GRASS)) << "grass shows three tiles, none cut out";
    EXPECT_FALSE(cover.covers(BLOCK_AIR));
    EXPECT_FALSE(cover.covers(BLOCK_WATER)) << "transparent";
    EXPECT_FALSE(cover.covers(BLOCK_FLOWER1)) << "transparent";
    EXPECT_FALSE(cover.covers(BLOCK_LEAVES)) << "its tile is a cut-out";
    EXPECT_FALSE(cover.covers(BlockID(200))) << "not registered: the mesher treats it as air";
    ASSERT_TRUE(isTransparent(BLOCK_WATER));
}

// A face on each side of a chunk, against the cells of the chunk beside it on that side.
TEST_F(BlockCoverTest, AFaceIsHiddenOnlyWhenEveryCellItLiesAgainstCovers) {
    // For side 0 (+z) beside's cells are (along, y, 0); 1 (-z): (along, y, 15);
    // 2 (+x): (0, y, along); 3 (-x): (15, y, along).
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        auto beside = airChunk();
        const auto cell = [&](int along, int y) -> BlockID& {
            const int x = side < 2 ? along : (side == 2 ? 0 : Chunk::SIZE_X - 1);
            const int z = side >= 2 ? along : (side == 0 ? 0 : Chunk::SIZE_Z - 1);
            return beside->blocks[beside->index(x, y, z)];
        };
        for (int along = 3; along < 5; ++along) {
            for (int y = 10; y < 13; ++y) {
                cell(along, y) = BLOCK_STONE;
            }
        }
        EXPECT_TRUE(cover.hides(*beside, side, 3, 5, 10, 13));
        EXPECT_TRUE(cover.hides(*beside, side, 4, 5, 12, 13));
        EXPECT_FALSE(cover.hides(*beside, side, 3, 6, 10, 13)) << "one column of air";
        EXPECT_FALSE(cover.hides(*beside, side, 3, 5, 9, 13)) << "one row of air";
        cell(4, 11) = BLOCK_LEAVES;
        EXPECT_FALSE(cover.hides(*beside, side, 3, 5, 10, 13)) << "seen through a leaf";
        EXPECT_TRUE(cover.hides(*beside, side, 3, 4, 10, 13));
        EXPECT_FALSE(cover.hides(*beside, side, 3, 3, 10, 13)) << "an empty face hides nothing";
    }
}

} // namespace
