/*
 * Checks the vertex and index buffers that greedy meshing makes from a chunk's blocks, without
 * showing anything in a scene. The tests place blocks with setBlock, rebuild the buffers with
 * remesh and read quads back with quadsOf, telling the six faces apart by the shade each quad
 * carries. The small cases pin down corners, merging, chunk borders, height limits, atlas tiles
 * and unregistered ids. The last test compares the quads of noisy chunks with a block by block
 * search for visible faces. Neighbour chunks are linked by raw pointer, so they are declared
 * before the chunk that uses them.
 */
#include <map>
#include <random>
#include <set>
#include <tuple>

#include <glm/common.hpp>

#include "MeshFixture.h"
#include "blocks/BlockProperties.h"

namespace {

// The last test indexes its step table by these numbers, so the two orders have to agree.
constexpr int POS_Z = 0, NEG_Z = 1, POS_X = 2, NEG_X = 3, NEG_Y = 4, POS_Y = 5;

// Each face has a shade of its own, which makes the shade usable as a face id. The lookup needs
// the exact float, so it holds only while the mesher writes these same constants; any other value
// gives -1.
int faceOfShade(float shade) {
    const std::map<float, int> faces{{0.9f, POS_Z}, {0.8f, NEG_Z}, {0.7f, POS_X},
                                     {0.6f, NEG_X}, {0.4f, NEG_Y}, {1.0f, POS_Y}};
    const auto it = faces.find(shade);
    return it == faces.end() ? -1 : it->second;
}

// Keeps the order of the vertex buffer, which lets tests tell the first quad of a face from the
// second.
std::vector<QuadView> quadsFacing(const Chunk& chunk, int face) {
    std::vector<QuadView> result;
    for (const QuadView& q : quadsOf(chunk.vertices)) {
        if (faceOfShade(q.shade) == face) {
            result.push_back(q);
        }
    }
    return result;
}

using MesherTest = MeshFixture;

TEST_F(MesherTest, AllAirChunkMeshesToNothing) {
    auto chunk = emptyChunk();
    remesh(*chunk);
    EXPECT_TRUE(chunk->vertices.empty());
    EXPECT_TRUE(chunk->indices.empty());
    EXPECT_TRUE(chunk->Cvertices.empty());
    EXPECT_TRUE(chunk->Cindices.empty());
    // The flag says that the blocks have been meshed, not that there is geometry, so an empty
    // chunk counts as done too.
    EXPECT_TRUE(chunk->merged);
}

// Order of the slicers, world offsets, windings, shades, texture coordinates and indices of
// every face of one block in a chunk away from the origin.
TEST_F(MesherTest, SingleBlockShowsSixFacesWithExactCornersAndShades) {
    auto chunk = emptyChunk({1, -1});
    chunk->setBlock(2, 5, 3, BLOCK_STONE); // world (18, 5, -13)
    remesh(*chunk);
    expectWellFormed(chunk->vertices, chunk->indices);

    struct Expected {
        const char* name;
        float shade;
        std::array<glm::vec3, 4> corners;
    };
    // Listed in the order the quads stand in the buffer, which differs from the face numbers
    // above. The corner order is not uniform either: seen from outside, the z faces run
    // counter-clockwise and the x and y faces clockwise. The draw order tests expect outward
    // winding of the indices only after arrangeQuads.
    const Expected expected[] = {
        {"+x", 0.7f, {{{19, 5, -13}, {19, 5, -12}, {19, 6, -12}, {19, 6, -13}}}},
        {"-x", 0.6f, {{{18, 5, -12}, {18, 5, -13}, {18, 6, -13}, {18, 6, -12}}}},
        {"+y", 1.0f, {{{18, 6, -13}, {19, 6, -13}, {19, 6, -12}, {18, 6, -12}}}},
        {"-y", 0.4f, {{{18, 5, -12}, {19, 5, -12}, {19, 5, -13}, {18, 5, -13}}}},
        {"+z", 0.9f, {{{18, 5, -12}, {19, 5, -12}, {19, 6, -12}, {18, 6, -12}}}},
        {"-z", 0.8f, {{{19, 5, -13}, {18, 5, -13}, {18, 6, -13}, {19, 6, -13}}}},
    };
    const std::vector<QuadView> quads = quadsOf(chunk->vertices);
    // Has to stop the test on failure, because the loop below uses the quad's index to read the
    // six entries of expected.
    ASSERT_EQ(quads.size(), 6u);
    // Four vertices a quad, 6 * 4 = 24, and six indices a quad, 36.
    EXPECT_EQ(chunk->vertices.size(), 24u * CHUNK_VERTEX_FLOATS);
    EXPECT_EQ(chunk->indices.size(), 36u);
    const glm::vec2 stoneTile = catalogue.registry.get(BLOCK_STONE).atlasOffset;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_FLOAT_EQ(quads[i].shade, expected[i].shade);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(quads[i].corners[c], expected[i].corners[c]) << "corner " << c;
        }
        EXPECT_EQ(quads[i].uv[0], glm::vec2(0, 0));
        EXPECT_EQ(quads[i].uv[1], glm::vec2(1, 0));
        EXPECT_EQ(quads[i].uv[2], glm::vec2(1, 1));
        EXPECT_EQ(quads[i].uv[3], glm::vec2(0, 1));
        EXPECT_EQ(quads[i].tile, stoneTile);
    }
}

TEST_F(MesherTest, FullLayerMergesIntoOneQuadPerSide) {
    auto chunk = emptyChunk();
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            chunk->setBlock(x, 10, z, BLOCK_STONE);
        }
    }
    remesh(*chunk);
    expectWellFormed(chunk->vertices, chunk->indices);
    ASSERT_EQ(quadsOf(chunk->vertices).size(), 6u);
    for (int face : {POS_Y, NEG_Y}) {
        const auto quads = quadsFacing(*chunk, face);
        ASSERT_EQ(quads.size(), 1u) << "face " << face;
        // Texture coordinates start at (0, 0) and count blocks, so the opposite corner gives the
        // size of the merged quad: 16 by 16 here and 16 by 1 on the sides.
        EXPECT_EQ(quads[0].uv[2], glm::vec2(16, 16)) << "face " << face;
    }
    for (int face : {POS_X, NEG_X, POS_Z, NEG_Z}) {
        const auto quads = quadsFacing(*chunk, face);
        ASSERT_EQ(quads.size(), 1u) << "face " << face;
        EXPECT_EQ(quads[0].uv[2], glm::vec2(16, 1)) << "face " << face;
    }
    const QuadView top = quadsFacing(*chunk, POS_Y)[0];
    // The top of layer 10 lies at y = 11.
    EXPECT_EQ(top.corners[0], glm::vec3(0, 11, 0));
    EXPECT_EQ(top.corners[2], glm::vec3(16, 11, 16));
}

TEST_F(MesherTest, OnlyEqualNeighboursMerge) {
    struct Case {
        BlockID second;
        std::size_t quads;
        std::size_t topQuads;
    };
    // Two stones form one box with 6 quads. Stone beside dirt still hides the two touching faces,
    // but nothing merges across the kinds, which leaves 2 * 5 = 10 quads, two of them tops.
    for (const Case& c : {Case{BLOCK_STONE, 6, 1}, Case{BLOCK_DIRT, 10, 2}}) {
        SCOPED_TRACE(int(c.second));
        auto chunk = emptyChunk();
        chunk->setBlock(4, 20, 4, BLOCK_STONE);
        chunk->setBlock(5, 20, 4, c.second);
        remesh(*chunk);
        EXPECT_EQ(quadsOf(chunk->vertices).size(), c.quads);
        EXPECT_EQ(quadsFacing(*chunk, POS_Y).size(), c.topQuads);
    }
}

// Top faces grow along z first, then along x only while whole rows match.
TEST_F(MesherTest, RectanglesGrowWidthFirstThenWholeRows) {
    auto chunk = emptyChunk();
    for (int z = 0; z < 4; ++z) {
        chunk->setBlock(0, 0, z, BLOCK_STONE);
    }
    // This row matches only two of the four cells that the first rectangle spans along z, so that
    // rectangle stays one row deep and these two cells become a second quad. Growing along x first
    // would give a 2 by 2 quad and a 1 by 2 quad instead.
    for (int z = 0; z < 2; ++z) {
        chunk->setBlock(1, 0, z, BLOCK_STONE);
    }
    remesh(*chunk);
    const auto tops = quadsFacing(*chunk, POS_Y);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[0].corners[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(tops[0].corners[2], glm::vec3(1, 1, 4));
    // The coordinates give the x extent first and the z extent second, although the rectangle grew
    // along z first.
    EXPECT_EQ(tops[0].uv[2], glm::vec2(1, 4));
    EXPECT_EQ(tops[1].corners[0], glm::vec3(1, 1, 0));
    EXPECT_EQ(tops[1].corners[2], glm::vec3(2, 1, 2));
    EXPECT_EQ(tops[1].uv[2], glm::vec2(1, 2));
}

TEST_F(MesherTest, BorderFacesDependOnLinkedNeighbours) {
    struct Case {
        const char* name;
        bool linked;
        BlockID neighbourBlock;
        bool faceExpected;
    };
    // A face is hidden only by a registered, opaque block in a linked chunk. A missing link counts
    // as open, so a chunk meshed before its neighbour is linked shows its border faces.
    const Case cases[] = {
        {"unlinked", false, BLOCK_STONE, true},
        {"linked, solid", true, BLOCK_STONE, false},
        {"linked, air", true, BLOCK_AIR, true},
        {"linked, plant", true, BLOCK_FLOWER1, true},
        {"linked, unknown id", true, BlockID(200), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the chunk that links to them, so they outlive it.
        auto east = emptyChunk({1, 0});
        auto north = emptyChunk({0, -1});
        auto chunk = emptyChunk();
        // Looks east at (0, 7, 8) of the next chunk, while the block below, at z = 0, looks north
        // at (6, 7, 15).
        chunk->setBlock(15, 7, 8, BLOCK_STONE);
        chunk->setBlock(6, 7, 0, BLOCK_STONE);
        east->setBlock(0, 7, 8, c.neighbourBlock);
        north->setBlock(6, 7, 15, c.neighbourBlock);
        // One direction is enough here, since only this chunk is meshed and read.
        if (c.linked) {
            chunk->setNeighborPosX(east.get());
            chunk->setNeighborNegZ(north.get());
        }
        remesh(*chunk);
        // Both blocks have a +x and a -z face, but of each pair just one looks into a neighbour
        // chunk. Hiding that one leaves 1 of 2; the pairs lie in different planes and cannot
        // merge.
        const std::size_t expected = c.faceExpected ? 2 : 1;
        EXPECT_EQ(quadsFacing(*chunk, POS_X).size(), expected);
        EXPECT_EQ(quadsFacing(*chunk, NEG_Z).size(), expected);
    }
}

TEST_F(MesherTest, BlocksAtTheHeightLimitsShowTheirOuterFaces) {
    auto chunk = emptyChunk();
    chunk->setBlock(4, 0, 4, BLOCK_STONE);
    // The highest layer. Its top at y = 128 and the bottom of layer 0 look at cells outside the
    // column, which have to count as open.
    chunk->setBlock(4, 127, 4, BLOCK_STONE);
    remesh(*chunk);
    std::set<float> bottoms, tops;
    for (const QuadView& q : quadsFacing(*chunk, NEG_Y)) {
        bottoms.insert(q.corners[0].y);
    }
    for (const QuadView& q : quadsFacing(*chunk, POS_Y)) {
        tops.insert(q.corners[0].y);
    }
    EXPECT_EQ(bottoms, (std::set<float>{0.0f, 127.0f}));
    EXPECT_EQ(tops, (std::set<float>{1.0f, 128.0f}));
}

TEST_F(MesherTest, FaceTypesShiftTheTileOfTopBottomAndFront) {
    // Other tests use this id as an unknown one, so here it is free to be registered with each
    // face type in turn.
    const BlockID testBlock = 200;
    const glm::vec2 base(4, 1);
    const glm::vec2 up(0, 1), down(0, -1), front(1, 1), none(0, 0);
    struct Case {
        int faceType;
        glm::vec2 top, bottom, plusZ;
    };
    // Type 3 shifts what 1 and 2 shift together, yet the value is not a set of flags: 7 has both
    // of those bits and shifts nothing. Front means the +z face alone; for type 2 its tile is (4,
    // 1) + (1, 1) = (5, 2).
    const Case cases[] = {
        {0, none, none, none}, {1, up, down, none},   {2, none, none, front},
        {3, up, down, front},  {7, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faceType);
        // The same id is registered again for each case, so the expected tiles hold only if the
        // new entry replaces the one before.
        catalogue.registry.registerBlock(BlockData(testBlock, base, "Test", true, c.faceType));
        auto chunk = emptyChunk();
        chunk->setBlock(8, 8, 8, testBlock);
        remesh(*chunk);
        // A missing quad makes at() throw, which fails the test instead of reading past an empty
        // vector.
        EXPECT_EQ(quadsFacing(*chunk, POS_Y).at(0).tile, base + c.top);
        EXPECT_EQ(quadsFacing(*chunk, NEG_Y).at(0).tile, base + c.bottom);
        EXPECT_EQ(quadsFacing(*chunk, POS_Z).at(0).tile, base + c.plusZ);
        for (int side : {NEG_Z, POS_X, NEG_X}) {
            EXPECT_EQ(quadsFacing(*chunk, side).at(0).tile, base) << "face " << side;
        }
    }
}

TEST_F(MesherTest, GrassUsesItsNeighbouringCellsOnTopAndBottom) {
    const glm::vec2 grass = catalogue.registry.get(BLOCK_GRASS).atlasOffset;
    auto chunk = emptyChunk();
    chunk->setBlock(1, 1, 1, BLOCK_GRASS);
    remesh(*chunk);
    EXPECT_EQ(quadsFacing(*chunk, POS_Y).at(0).tile, grass + glm::vec2(0, 1));
    // A shifted top with a plain +z face is the pattern of face type 1, whose bottom tile is the
    // base plus (0, -1). The dirt tile therefore has to stay at that place beside the grass tile
    // in the atlas.
    EXPECT_EQ(quadsFacing(*chunk, NEG_Y).at(0).tile,
              catalogue.registry.get(BLOCK_DIRT).atlasOffset);
    EXPECT_EQ(quadsFacing(*chunk, POS_Z).at(0).tile, grass);
}

TEST_F(MesherTest, MeshingAgainWithoutAChangeKeepsTheBuffers) {
    auto chunk = emptyChunk();
    chunk->setBlock(3, 3, 3, BLOCK_STONE);
    chunk->setBlock(9, 3, 3, BLOCK_FLOWER1);
    remesh(*chunk);
    // Copies, because the later meshing works on the chunk's own vectors.
    const auto vertices = chunk->vertices;
    const auto indices = chunk->indices;
    const auto crossVertices = chunk->Cvertices;

    chunk->setBlock(12, 3, 3, BLOCK_STONE); // setBlock does not mark the chunk for re-meshing
    // The merged flag is still set, so the call has to return with the buffers untouched although
    // a block has changed.
    chunk->greedyMerge(catalogue.registry);
    EXPECT_EQ(chunk->vertices, vertices);
    EXPECT_EQ(chunk->indices, indices);
    EXPECT_EQ(chunk->Cvertices, crossVertices);

    // With the extra stone gone the blocks are the same as at first, so the rebuild must reproduce
    // the saved buffers; quads appended to the old ones would double their length.
    chunk->setBlock(12, 3, 3, BLOCK_AIR);
    remesh(*chunk); // a rebuild starts from empty buffers
    EXPECT_EQ(chunk->vertices, vertices);
    EXPECT_EQ(chunk->indices, indices);
    EXPECT_EQ(chunk->Cvertices, crossVertices);
}

TEST_F(MesherTest, UnknownIdsMeshAsAir) {
    auto chunk = emptyChunk();
    chunk->setBlock(5, 5, 5, BlockID(200));
    chunk->setBlock(5, 9, 5, BlockID(255));
    remesh(*chunk);
    EXPECT_TRUE(chunk->vertices.empty());

    chunk->setBlock(6, 5, 5, BLOCK_STONE); // its -x face looks at the unknown block
    remesh(*chunk);
    EXPECT_EQ(quadsOf(chunk->vertices).size(), 6u);
}

TEST_F(MesherTest, UnregisteredCrossBlockIsSkipped) {
    // The plant's id stays in the chunk while its registry entry is gone, so there is no tile to
    // look up. The plant must then appear in neither the cross buffers nor the opaque ones.
    catalogue.registry.registry.erase(BLOCK_FLOWER1);
    auto chunk = emptyChunk();
    chunk->setBlock(2, 2, 2, BLOCK_FLOWER1);
    remesh(*chunk);
    EXPECT_TRUE(chunk->Cvertices.empty());
    EXPECT_TRUE(chunk->vertices.empty());
}

// Every visible face (found block by block with the neighbour reads) is covered by exactly one
// quad, and no quad spans two kinds of block.
TEST_F(MesherTest, MergedQuadsCoverExactlyTheVisibleFaces) {
    // Repeated entries are weights: air has 3 chances in 12 and stone 2, the others one each. The
    // list mixes opaque, transparent, plant and unregistered ids.
    const BlockID kinds[] = {BLOCK_AIR,     BLOCK_AIR,   BLOCK_AIR,     BLOCK_STONE,
                             BLOCK_STONE,   BLOCK_DIRT,  BLOCK_GRASS,   BLOCK_GLASS,
                             BLOCK_FLOWER1, BLOCK_WATER, BLOCK_BARRELS, BlockID(200)};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Both bounds are inclusive, hence the size minus one. Standard libraries may map the same
        // seed to different picks, so the checks below must hold for any filling.
        std::uniform_int_distribution<int> pick(0, std::size(kinds) - 1);
        std::uniform_int_distribution<int> height(0, 127);
        auto east = emptyChunk({-1, 3});
        auto south = emptyChunk({-2, 4});
        auto chunk = emptyChunk({-2, 3}); // outlived by the chunks it links to
        for (Chunk* c : {chunk.get(), east.get(), south.get()}) {
            // Noisy blocks below a random surface, so there is both clutter and merging.
            for (int z = 0; z < 16; ++z) {
                for (int x = 0; x < 16; ++x) {
                    // Seed 1 fills each column up to layer 127, so the height limit takes part;
                    // the others cut columns at random heights. Seed 3 also gives a column a
                    // single kind, so its side faces can merge upwards.
                    const int top = seed == 1 ? 127 : height(random);
                    const BlockID fill = kinds[pick(random)];
                    for (int y = 0; y <= top; ++y) {
                        c->setBlock(x, y, z, seed == 3 ? fill : kinds[pick(random)]);
                    }
                }
            }
        }
        // Links two sides and leaves -x and -z open, so both kinds of border are compared in one
        // run.
        chunk->setNeighborPosX(east.get());
        chunk->setNeighborPosZ(south.get());
        remesh(*chunk);
        expectWellFormed(chunk->vertices, chunk->indices);

        using Face = std::tuple<int, int, int, int>; // face, x, y, z
        const std::array<glm::ivec3, 6> step{
            {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}}};
        auto opaque = [&](BlockID id) {
            return catalogue.registry.exists(id) && !isTransparent(id);
        };
        // A multiset, so that a face covered by two quads shows up as a difference; a set would
        // hide it.
        std::multiset<Face> expected;
        for (int y = 0; y < 128; ++y) {
            for (int z = 0; z < 16; ++z) {
                for (int x = 0; x < 16; ++x) {
                    if (!opaque(chunk->getBlock(x, y, z))) {
                        continue;
                    }
                    for (int f = 0; f < 6; ++f) {
                        const glm::ivec3 n = glm::ivec3(x, y, z) + step[f];
                        // The neighbour cell may lie at -1 or 16, in another chunk, or above or
                        // below the column, which a plain getBlock of this chunk does not cover.
                        if (!opaque(chunk->getBlockWithNeighbors(n.x, n.y, n.z))) {
                            expected.insert({f, x, y, z});
                        }
                    }
                }
            }
        }

        std::multiset<Face> covered;
        // Chunk (-2, 3) times 16 blocks a side. Taking it off brings world coordinates back to
        // cells of the chunk.
        const glm::vec3 origin(-32, 0, 48);
        for (const QuadView& q : quadsOf(chunk->vertices)) {
            const int f = faceOfShade(q.shade);
            ASSERT_GE(f, 0);
            glm::vec3 lo = q.corners[0], hi = q.corners[0];
            for (const glm::vec3& c : q.corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
            lo -= origin;
            hi -= origin;
            // The conversion cuts towards zero, which is right here because coordinates within the
            // chunk are not negative.
            glm::ivec3 first(lo), last(hi);
            // Turns the quad's corners into a range of cells, both ends included. Along the normal
            // the quad is flat: the +x face of block 4 lies at 5 and gives 5 - 1 = 4, its -x face
            // lies at 4. Along the other axes the upper edge is one past the last cell, so 0 to 16
            // becomes 0 to 15.
            for (int axis = 0; axis < 3; ++axis) {
                if (step[f][axis] != 0) {
                    // The plane of a positive face lies one past its block.
                    first[axis] = last[axis] = int(lo[axis]) - (step[f][axis] > 0 ? 1 : 0);
                } else {
                    last[axis] = int(hi[axis]) - 1;
                }
            }
            const BlockID kind = chunk->getBlock(first.x, first.y, first.z);
            for (int y = first.y; y <= last.y; ++y) {
                for (int z = first.z; z <= last.z; ++z) {
                    for (int x = first.x; x <= last.x; ++x) {
                        covered.insert({f, x, y, z});
                        // A quad carries a single tile, so a cell of another kind under it would
                        // be drawn with the wrong picture.
                        EXPECT_EQ(chunk->getBlock(x, y, z), kind);
                    }
                }
            }
        }
        // Equality covers three faults at once: a visible face left out, a hidden face drawn and a
        // face drawn twice.
        EXPECT_EQ(covered, expected);
        // Keeps the comparison above from holding merely because both sides are empty.
        EXPECT_GT(expected.size(), 0u);
    }
}

} // namespace
