/*
 * Checks how plants become pairs of crossed quads and what later steps do with them. Some tests
 * call addGrassCross directly; others place blocks in an emptied chunk, remesh it and read
 * Cvertices, the cross buffer kept apart from the cube faces in vertices. The rest follow the
 * crosses onward: sortPlantsBySection reorders their indices and reports runs, boxes and cell
 * masks, and markPlantPlanes writes plane codes into vertices that packChunkVertices has already
 * packed.
 */
#include "MeshFixture.h"
#include "meshing/PackedVertex.h"
#include "meshing/PlantCross.h"

namespace {

using PlantCrossTest = MeshFixture;

// The buffers start with 12 vertices and 18 indices, so the new quads must number their vertices
// from 12; numbering from 0 would pass on empty buffers and fail here.
TEST(AddGrassCross, TwoDiagonalQuadsAtFullBrightness) {
    std::vector<float> vertices(3 * 4 * CHUNK_VERTEX_FLOATS, 0.0f); // three quads already there
    std::vector<std::uint32_t> indices(18, 0);
    addGrassCross(vertices, indices, {2, 3, 4}, {7, 5}, 0.5f);
    ASSERT_EQ(vertices.size(), 5u * 4 * CHUNK_VERTEX_FLOATS);
    ASSERT_EQ(indices.size(), 30u);
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin() + 18, indices.end()),
              (std::vector<std::uint32_t>{12, 13, 14, 14, 15, 12, 16, 17, 18, 18, 19, 16}));

    const std::vector<float> added(vertices.begin() + 3 * 4 * CHUNK_VERTEX_FLOATS, vertices.end());
    const auto quads = quadsOf(added);
    // The quads stand on the diagonals of the cell's floor: x and z rise together in the first,
    // and x falls as z rises in the second. Height 0.5 lifts the top from y 3 to 3.5.
    const std::array<glm::vec3, 4> first{{{2, 3, 4}, {3, 3, 5}, {3, 3.5f, 5}, {2, 3.5f, 4}}};
    const std::array<glm::vec3, 4> second{{{3, 3, 4}, {2, 3, 5}, {2, 3.5f, 5}, {3, 3.5f, 4}}};
    EXPECT_EQ(quads[0].corners, first);
    EXPECT_EQ(quads[1].corners, second);
    for (const QuadView& q : quads) {
        EXPECT_EQ(q.shade, 1.0f);
        EXPECT_EQ(q.tile, glm::vec2(7, 5));
        // The texture runs its full 0 to 1 even at half height, so the tile is squashed rather
        // than cut off.
        EXPECT_EQ(q.uv, (std::array<glm::vec2, 4>{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    }
}

TEST_F(PlantCrossTest, FlowerBecomesACrossAtItsWorldPosition) {
    // The cell's face type must not move a cross's tile.
    const BlockData& flower = catalogue.registry.get(BLOCK_FLOWER1);
    catalogue.registry.registerBlock(
        BlockData(BLOCK_FLOWER1, flower.atlasOffset, flower.name, true, FACE_TOP_BOTTOM_FRONT));
    auto chunk = emptyChunk({-1, 0});
    chunk->setBlock(13, 40, 5, BLOCK_FLOWER1); // world (-3, 40, 5)
    remesh(*chunk);

    EXPECT_TRUE(chunk->vertices.empty()) << "a transparent plant has no cube faces";
    expectWellFormed(chunk->Cvertices, chunk->Cindices);
    const auto quads = quadsOf(chunk->Cvertices);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].corners[0], glm::vec3(-3, 40, 5));
    EXPECT_EQ(quads[0].corners[2], glm::vec3(-2, 41, 6));
    EXPECT_EQ(quads[1].corners[0], glm::vec3(-2, 40, 5));
    EXPECT_EQ(quads[1].corners[2], glm::vec3(-3, 41, 6));
    for (const QuadView& q : quads) {
        EXPECT_EQ(q.shade, 1.0f);
        EXPECT_EQ(q.tile, flower.atlasOffset);
    }
}

// The blocks are placed in another order than the expected one. Depth outranks width: (9, 2, 3)
// precedes (1, 2, 15) because 3 < 15, though its x is larger. At two quads a cross, the crosses
// begin at quads 0, 2 and 4.
TEST_F(PlantCrossTest, CrossesFollowHeightThenDepthThenWidthOrder) {
    auto chunk = emptyChunk();
    chunk->setBlock(0, 9, 0, BLOCK_FLOWER2);
    chunk->setBlock(1, 2, 15, BLOCK_FLOWER3);
    chunk->setBlock(9, 2, 3, BLOCK_GRASS_DOODADD);
    remesh(*chunk);
    const auto quads = quadsOf(chunk->Cvertices);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0].corners[0], glm::vec3(9, 2, 3));
    EXPECT_EQ(quads[2].corners[0], glm::vec3(1, 2, 15));
    EXPECT_EQ(quads[4].corners[0], glm::vec3(0, 9, 0));
}

// Two touching cubes have 12 faces; the two that meet are hidden, which leaves 10, and differing
// kinds keep those unmerged.
TEST_F(PlantCrossTest, BarrelsGetCubeFacesAndACross) {
    auto chunk = emptyChunk();
    chunk->setBlock(4, 4, 4, BLOCK_BARRELS);
    chunk->setBlock(5, 4, 4, BLOCK_STONE); // barrels hide the stone's face like any cube
    remesh(*chunk);
    EXPECT_EQ(quadsOf(chunk->vertices).size(), 10u);
    EXPECT_EQ(quadsOf(chunk->Cvertices).size(), 2u);
}

// The stone keeps all six faces. Of the four cross quads two are the flower's and two the water's,
// so water also goes to the cross buffer and adds no cube face.
TEST_F(PlantCrossTest, PlantsDoNotHideTheFacesBehindThem) {
    auto chunk = emptyChunk();
    chunk->setBlock(4, 4, 4, BLOCK_STONE);
    chunk->setBlock(4, 5, 4, BLOCK_FLOWER1);
    chunk->setBlock(5, 4, 4, BLOCK_WATER);
    remesh(*chunk);
    EXPECT_EQ(quadsOf(chunk->vertices).size(), 6u);
    EXPECT_EQ(quadsOf(chunk->Cvertices).size(), 4u);
}

} // namespace

// Crosses out of order come back grouped by section and, within one, by brick of 4 blocks, in
// their own order within each, with the boxes; a list that is not whole quads is left as it is.
TEST(SortPlantsBySection, GroupsQuadsBySectionAndBrickWithTheirBoxes) {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    addGrassCross(vertices, indices, {1, 20, 2}, {0, 4}, 1.0f); // section 1
    // With bricks of 4, y 15 lies in layer 15 / 4 = 3 and y 5 in layer 1, so this cross sorts
    // after the one at y 5.
    addGrassCross(vertices, indices, {6, 15, 7}, {0, 4}, 1.0f); // section 0, a higher brick
    addGrassCross(vertices, indices, {3, 5, 4}, {0, 4}, 1.0f);  // section 0
    // The sort rearranges the indices in place, so the expected order is built from this copy, at
    // 12 indices a cross.
    const std::vector<std::uint32_t> before = indices;
    const PlantRuns runs = sortPlantsBySection(vertices, indices);
    const auto part = [&](int cross) {
        return std::vector<std::uint32_t>(before.begin() + 12 * cross,
                                          before.begin() + 12 * (cross + 1));
    };
    std::vector<std::uint32_t> expected = part(2);
    for (const int cross : {1, 0}) {
        const std::vector<std::uint32_t> more = part(cross);
        expected.insert(expected.end(), more.begin(), more.end());
    }
    EXPECT_EQ(indices, expected);

    ASSERT_EQ(runs.sections.size(), 2u);
    EXPECT_EQ(runs.sections[0].first, 0u);
    EXPECT_EQ(runs.sections[0].end, 24u);
    EXPECT_EQ(runs.sections[0].sections, 1u);
    EXPECT_EQ(runs.sections[0].min, glm::vec3(3, 5, 4));
    EXPECT_EQ(runs.sections[0].max, glm::vec3(7, 16, 8));
    EXPECT_EQ(runs.sections[1].first, 24u);
    EXPECT_EQ(runs.sections[1].end, 36u);
    EXPECT_EQ(runs.sections[1].sections, 2u);
    EXPECT_EQ(runs.sections[1].min, glm::vec3(1, 20, 2));
    EXPECT_EQ(runs.sections[1].max, glm::vec3(2, 21, 3));

    ASSERT_EQ(runs.bricks.size(), 3u);
    // Half-open ranges into bricks, one a section: section 0 owns bricks 0 and 1, section 1 owns
    // brick 2. The first and end of a brick count indices instead.
    EXPECT_EQ(runs.brickRanges, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {2, 3}}));
    EXPECT_EQ(runs.bricks[0].end, 12u);
    EXPECT_EQ(runs.bricks[0].min, glm::vec3(3, 5, 4));
    EXPECT_EQ(runs.bricks[0].max, glm::vec3(4, 6, 5));
    EXPECT_EQ(runs.bricks[1].first, 12u);
    EXPECT_EQ(runs.bricks[1].min, glm::vec3(6, 15, 7));
    EXPECT_EQ(runs.bricks[1].sections, 1u);
    EXPECT_EQ(runs.bricks[2].first, 24u);
    EXPECT_EQ(runs.bricks[2].sections, 2u);

    // Seven indices are one quad and a stray one.
    std::vector<std::uint32_t> ragged(before.begin(), before.begin() + 7);
    EXPECT_TRUE(sortPlantsBySection(vertices, ragged).sections.empty());
    EXPECT_EQ(ragged, std::vector<std::uint32_t>(before.begin(), before.begin() + 7));
}

// A brick's cells with crosses are named when its quads stand two a cell in cell order, so
// each cell can be drawn on its own; in any other order the brick is drawn whole.
TEST(SortPlantsBySection, NamesTheCellsOfBricksInCellOrder) {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    // The mesher's order (y, z, x), in the brick from (-4, 40, 4).
    addGrassCross(vertices, indices, {-3, 41, 5}, {0, 4}, 1.0f);
    addGrassCross(vertices, indices, {-2, 41, 5}, {0, 4}, 1.0f);
    addGrassCross(vertices, indices, {-3, 42, 6}, {0, 4}, 1.0f);
    std::vector<std::uint32_t> inOrder = indices;
    const PlantRuns runs = sortPlantsBySection(vertices, inOrder);
    ASSERT_EQ(runs.brickCells.size(), 1u);
    // One bit a cell, 64 to a brick, counted from its low corner. Cell (-3, 41, 5) is (1, 1, 1)
    // there, bit 1 + 4 + 16 = 21; the others are bits 22 and 1 + 8 + 32 = 41. Negative x must
    // round down to -4, not towards zero, to stay in this brick.
    const auto bit = [](int x, int y, int z) { return std::uint64_t(1) << (x + 4 * z + 16 * y); };
    EXPECT_EQ(runs.brickCells[0], bit(1, 1, 1) | bit(2, 1, 1) | bit(1, 2, 2));

    std::vector<std::uint32_t> reversed;
    for (int cross = 2; cross >= 0; --cross) {
        reversed.insert(reversed.end(), indices.begin() + 12 * cross,
                        indices.begin() + 12 * (cross + 1));
    }
    EXPECT_EQ(sortPlantsBySection(vertices, reversed).brickCells, std::vector<std::uint64_t>{0});
    // Five quads leave the last cell with only one, which breaks the two-a-cell rule.
    std::vector<std::uint32_t> oneQuadShort(indices.begin(), indices.end() - 6);
    EXPECT_EQ(sortPlantsBySection(vertices, oneQuadShort).brickCells,
              std::vector<std::uint64_t>{0});
}

// The shader shrinks only quads of the shape it knows: a whole cross, one block high.
TEST(MarkPlantPlanes, CrossesOneBlockHighGetTheirPlanesCodes) {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    addGrassCross(vertices, indices, {1, 20, 2}, {0, 4}, 1.0f);
    addGrassCross(vertices, indices, {3, 5, 4}, {0, 4}, 0.5f);
    // Without a face list the quads are packed with the unlit code; markPlantPlanes replaces it
    // for the full-height cross, and the half-height one keeps it.
    std::vector<std::uint8_t> packed = packChunkVertices(vertices, nullptr, glm::vec3(0.0f));
    markPlantPlanes(vertices, packed);
    std::vector<int> codes;
    for (std::size_t v = 0; v < packed.size() / PACKED_VERTEX_BYTES; v += 4) {
        codes.push_back(packed[v * PACKED_VERTEX_BYTES + 3]);
    }
    EXPECT_EQ(codes, (std::vector<int>{PLANT_RISING_CODE, PLANT_FALLING_CODE, UNLIT_FACE_CODE,
                                       UNLIT_FACE_CODE}));
}
