// The committed atlas keeps the layout the mesher and the chunk shader rely on: 16 x 10 cells of
// 32 pixels, an opaque picture for every cube kind, a picture with a transparent surround for
// every cross kind, and nothing in the cells no block uses.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DecodedImage.h"
#include "ScratchDir.h"
#include "blocks/BlockProperties.h"
#include "blocks/BlockTable.h"

namespace {

// One cell holds 32 * 32 = 1024 pixels, or 4096 bytes in RGBA; the pixel counts in the tests are
// measured against 1024.
constexpr int CELL = 32;

// Googletest builds a new fixture for each test, so the atlas is decoded afresh each time. The
// helpers index straight into the pixel buffer without bounds checks, so a test must assert that
// the image loaded with four channels before calling them.
class AtlasLayoutTest : public testing::Test {
  protected:
    DecodedImage atlas = decodePng(sourceDir() / "src" / "imports" / "textures" / "atlas.png");

    // Alpha values of one cell, row by row from the top.
    std::vector<std::uint8_t> alphas(int column, int row) const {
        std::vector<std::uint8_t> out;
        for (int y = row * CELL; y < (row + 1) * CELL; ++y) {
            for (int x = column * CELL; x < (column + 1) * CELL; ++x) {
                out.push_back(atlas.at(x, y)[3]);
            }
        }
        return out;
    }
    // Raw RGBA bytes of one cell, packed into a string so that a std::set can order and compare
    // pictures. Neighbouring cells share each image row, so the copy takes 128 bytes per row and
    // then looks up the start of the next.
    std::string cellBytes(int column, int row) const {
        std::string out;
        for (int y = row * CELL; y < (row + 1) * CELL; ++y) {
            const std::uint8_t* p = atlas.at(column * CELL, y);
            out.insert(out.end(), p, p + CELL * 4);
        }
        return out;
    }
};

TEST_F(AtlasLayoutTest, IsSixteenByTenCellsOfThirtyTwoPixelsWithAlpha) {
    ASSERT_TRUE(atlas.loaded());
    EXPECT_EQ(atlas.width, 16 * CELL);
    EXPECT_EQ(atlas.height, 10 * CELL);
    EXPECT_EQ(atlas.channels, 4);
}

TEST_F(AtlasLayoutTest, CubesAreOpaqueCrossesHaveATransparentSurroundAndSpareCellsAreEmpty) {
    // Stops here on a bad image, because alphas() reads the fourth byte of each pixel.
    ASSERT_TRUE(atlas.loaded() && atlas.channels == 4);
    std::set<std::pair<int, int>> used = {{0, 3}}; // the grass top, reached through grass
    // Cells stay paired with their block, since the id decides which alpha rule applies. Grass
    // appears twice, once for its own cell and once for its top.
    std::vector<std::pair<BlockID, std::pair<int, int>>> cells;
    for (const BlockTableRow& row : blockTable()) {
        used.insert({row.column, row.row});
        cells.push_back({row.id, {row.column, row.row}});
    }
    cells.push_back({BLOCK_GRASS, {0, 3}});

    for (const auto& [id, cell] : cells) {
        SCOPED_TRACE(testing::Message() << "block " << int(id) << " at cell (" << cell.first << ", "
                                        << cell.second << ")");
        const std::vector<std::uint8_t> a = alphas(cell.first, cell.second);
        // Only exact 0 and exact 255 are counted, so a single cube pixel with alpha 254 leaves
        // solid at 1023 and fails.
        const auto clear = std::count(a.begin(), a.end(), 0);
        const auto solid = std::count(a.begin(), a.end(), 255);
        if (isCrossBlock(id)) {
            // Half-transparent edge pixels count as visible from 128 up. The integer division 1024
            // / 20 gives 51, so at least 52 such pixels are needed.
            const auto visible = std::count_if(a.begin(), a.end(), [](auto v) { return v >= 128; });
            EXPECT_GT(clear, 0) << "a cross needs transparent pixels around its shape";
            EXPECT_GT(visible, CELL * CELL / 20) << "a cross needs a visible shape";
        } else {
            EXPECT_EQ(solid, CELL * CELL) << "a cube face must be fully opaque";
        }
    }
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 16; ++column) {
            if (!used.contains({column, row})) {
                const std::vector<std::uint8_t> a = alphas(column, row);
                EXPECT_EQ(std::count(a.begin(), a.end(), 0), CELL * CELL)
                    << "spare cell (" << column << ", " << row << ") is not empty";
            }
        }
    }
}

TEST_F(AtlasLayoutTest, EveryBlockHasAPictureOfItsOwn) {
    ASSERT_TRUE(atlas.loaded() && atlas.channels == 4);
    std::set<std::string> seen;
    for (const BlockTableRow& row : blockTable()) {
        // insert() reports false when an identical picture is already in the set. Only table rows
        // are visited, so the grass top is not compared.
        EXPECT_TRUE(seen.insert(cellBytes(row.column, row.row)).second)
            << "cell (" << row.column << ", " << row.row << ") repeats another picture";
    }
}

} // namespace
