#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "MeshFixture.h"
#include "meshing/DrawOrder.h"
#include "meshing/FaceShade.h"

namespace {

using Triangle = std::array<std::uint32_t, 3>;
using Segment = std::pair<std::uint32_t, std::uint32_t>;

// A triangle as its corner set, a segment as its end set: what a picture can show.
std::multiset<std::set<std::uint32_t>> trianglesOf(const std::vector<std::uint32_t>& indices) {
    std::multiset<std::set<std::uint32_t>> out;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        out.insert({indices[i], indices[i + 1], indices[i + 2]});
    }
    return out;
}

std::multiset<Segment> segmentsOf(const std::vector<std::uint32_t>& indices) {
    std::multiset<Segment> out;
    for (std::size_t i = 0; i + 1 < indices.size(); i += 2) {
        out.insert(std::minmax(indices[i], indices[i + 1]));
    }
    return out;
}

glm::vec3 corner(const std::vector<float>& vertices, std::uint32_t v) {
    const float* p = &vertices[v * CHUNK_VERTEX_FLOATS];
    return {p[0], p[1], p[2]};
}

glm::vec2 tileOf(const std::vector<float>& vertices, std::uint32_t v) {
    return {vertices[v * CHUNK_VERTEX_FLOATS + 8], vertices[v * CHUNK_VERTEX_FLOATS + 9]};
}

// Odd atlas columns stand in for cut-out tiles.
bool oddColumn(const glm::vec2& tile) {
    return static_cast<int>(tile.x) % 2 != 0;
}

class DrawOrder : public MeshFixture {
  protected:
    // Arranges a copy of the chunk's indices and checks everything drawing relies on.
    void expectArranged(const Chunk& chunk) {
        std::vector<std::uint32_t> drawn = chunk.indices;
        std::array<std::size_t, 7> faceStarts{};
        const std::size_t solid =
            arrangeQuads(chunk.vertices, &chunk.faces, drawn, oddColumn, &faceStarts);

        EXPECT_EQ(trianglesOf(drawn), trianglesOf(chunk.indices)) << "the same triangles";
        EXPECT_EQ(segmentsOf(drawn), segmentsOf(chunk.indices)) << "the same wireframe";
        ASSERT_EQ(drawn.size(), chunk.indices.size());
        ASSERT_EQ(solid % 6, 0u);
        for (std::size_t i = 0; i < drawn.size(); i += 3) {
            const std::uint32_t a = drawn[i], b = drawn[i + 1], c = drawn[i + 2];
            const int face = faceOfShade(chunk.vertices[a * CHUNK_VERTEX_FLOATS + 3]);
            ASSERT_GE(face, 0);
            const glm::vec3 n = glm::cross(corner(chunk.vertices, b) - corner(chunk.vertices, a),
                                           corner(chunk.vertices, c) - corner(chunk.vertices, a));
            EXPECT_GT(glm::dot(n, FACE_NORMALS[face]), 0.0f)
                << "triangle " << i / 3 << " of face " << face << " is wound inwards";
            EXPECT_EQ(oddColumn(tileOf(chunk.vertices, a)), i >= solid)
                << "solid tiles first, then cut-outs";
            if (i < solid) {
                const std::size_t end = face < 5 ? faceStarts[face + 1] : faceStarts[6];
                EXPECT_TRUE(i >= faceStarts[face] && i < end)
                    << "solid triangle " << i / 3 << " outside the group of face " << face;
            }
        }
    }
};

TEST_F(DrawOrder, EveryFaceOfCraftedBlocksTurnsOutwardsSolidTilesFirst) {
    auto chunk = emptyChunk();
    // Blocks of several tiles, a pillar, an overhang and a lone block, so all six faces
    // appear in both groups.
    const BlockID kinds[] = {BLOCK_STONE, BLOCK_GRASS, BLOCK_DIRT, BLOCK_WOOD1, BLOCK_METAL};
    int n = 0;
    for (int x = 2; x < 12; ++x) {
        for (int z = 3; z < 9; ++z) {
            chunk->setBlock(x, 10 + (x + z) % 3, z, kinds[n++ % 5]);
        }
    }
    for (int y = 10; y < 20; ++y) {
        chunk->setBlock(13, y, 13, BLOCK_STONE);
    }
    chunk->setBlock(12, 19, 13, BLOCK_GRASS);
    chunk->setBlock(0, 0, 0, BLOCK_METAL);
    remesh(*chunk);
    ASSERT_FALSE(chunk->indices.empty());
    expectArranged(*chunk);
}

// A face's quads before its side quads (which start at inner) are listed by section, lowest
// first, in runs of at most 32, each inside its span's box.
void expectSpans(const Chunk& chunk, const std::vector<std::uint32_t>& drawn,
                 const QuadLayout& layout, int face, std::size_t inner) {
    SCOPED_TRACE(testing::Message() << "spans of face " << face);
    std::size_t next = layout.faceStarts[face];
    int lastSection = -1;
    for (const SectionSpan& span : layout.spans[face]) {
        EXPECT_EQ(span.first, next);
        EXPECT_LT(span.first, span.end);
        int section = -1;
        for (std::size_t q = span.first; q < span.end; q += 6) {
            float lowest = 1e9f;
            for (int i = 0; i < 6; ++i) {
                const glm::vec3 p = corner(chunk.vertices, drawn[q + i]);
                lowest = std::min(lowest, p.y);
                EXPECT_TRUE(glm::all(glm::lessThanEqual(span.min, p)) &&
                            glm::all(glm::lessThanEqual(p, span.max)))
                    << "quad " << q << " outside its span's box";
            }
            const int at = std::min(static_cast<int>(lowest) / SECTION_HEIGHT, 7);
            EXPECT_TRUE(section < 0 || section == at) << "quad " << q << " in section " << at;
            section = at;
        }
        EXPECT_GE(section, lastSection);
        EXPECT_LE(span.end - span.first, 32u * 6) << "a run holds at most 32 quads";
        lastSection = section;
        next = span.end;
    }
    EXPECT_EQ(next, inner) << "the spans run up to the side quads";
}

// Every solid quad on its own side plane of the column, and no other, is listed for its side at
// the end of its face's group, with the cells it covers.
void expectSidesListed(const Chunk& chunk) {
    std::vector<std::uint32_t> drawn = chunk.indices;
    const float x0 = static_cast<float>(chunk.chunkPosition.x * Chunk::SIZE_X);
    const float z0 = static_cast<float>(chunk.chunkPosition.y * Chunk::SIZE_Z);
    const ColumnSides sides{x0, x0 + Chunk::SIZE_X, z0, z0 + Chunk::SIZE_Z};
    const QuadLayout layout =
        arrangeChunkQuads(chunk.vertices, chunk.faces, drawn, oddColumn, sides);

    std::vector<std::uint32_t> plain = chunk.indices;
    std::array<std::size_t, 7> plainStarts{};
    EXPECT_EQ(arrangeQuads(chunk.vertices, &chunk.faces, plain, oddColumn, &plainStarts),
              layout.solid);
    EXPECT_EQ(plainStarts, layout.faceStarts);
    EXPECT_EQ(trianglesOf(drawn), trianglesOf(chunk.indices));
    EXPECT_EQ(segmentsOf(drawn), segmentsOf(chunk.indices));

    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        std::vector<SideQuad> expected;
        for (std::size_t q = layout.faceStarts[side]; q < layout.faceStarts[side + 1]; q += 6) {
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (int i = 0; i < 6; ++i) {
                lo = glm::min(lo, corner(chunk.vertices, drawn[q + i]));
                hi = glm::max(hi, corner(chunk.vertices, drawn[q + i]));
            }
            const float planes[4] = {sides.maxZ, sides.minZ, sides.maxX, sides.minX};
            const float at = side < 2 ? lo.z : lo.x;
            if (at != planes[side]) {
                EXPECT_TRUE(expected.empty()) << "an inner quad after a side quad at " << q;
                continue;
            }
            SideQuad quad;
            quad.first = q;
            quad.along0 = static_cast<int>(side < 2 ? lo.x - x0 : lo.z - z0);
            quad.along1 = static_cast<int>(side < 2 ? hi.x - x0 : hi.z - z0);
            quad.up0 = static_cast<int>(lo.y);
            quad.up1 = static_cast<int>(hi.y);
            expected.push_back(quad);
        }
        expectSpans(chunk, drawn, layout, side,
                    expected.empty() ? layout.faceStarts[side + 1] : expected[0].first);
        ASSERT_EQ(layout.sideQuads[side].size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SideQuad& got = layout.sideQuads[side][i];
            EXPECT_EQ(got.first, expected[i].first);
            EXPECT_EQ(std::make_tuple(got.along0, got.along1, got.up0, got.up1),
                      std::make_tuple(expected[i].along0, expected[i].along1, expected[i].up0,
                                      expected[i].up1))
                << "side quad " << i;
        }
    }
    for (int face = 4; face < 6; ++face) {
        expectSpans(chunk, drawn, layout, face, layout.faceStarts[face + 1]);
    }
}

TEST_F(DrawOrder, QuadsOnTheColumnsSidesComeLastInTheirGroupWithTheirCells) {
    auto chunk = emptyChunk({2, -1});
    // A wall along the +x side in two kinds, so it merges into two quads, and blocks in the
    // corners and on the sides at other heights; stone's tile stands for a cut-out.
    for (int z = 0; z < Chunk::SIZE_Z; ++z) {
        for (int y = 0; y < 4; ++y) {
            chunk->setBlock(15, y, z, y < 2 ? BLOCK_GRASS : BLOCK_DIRT);
        }
    }
    chunk->setBlock(0, 7, 0, BLOCK_DIRT);
    chunk->setBlock(0, 8, 15, BLOCK_GRASS);
    chunk->setBlock(6, 9, 0, BLOCK_GRASS);
    chunk->setBlock(6, 2, 15, BLOCK_DIRT);
    chunk->setBlock(0, 5, 9, BLOCK_STONE);
    remesh(*chunk);
    expectSidesListed(*chunk);

    std::vector<std::uint32_t> drawn = chunk->indices;
    const QuadLayout layout = arrangeChunkQuads(chunk->vertices, chunk->faces, drawn, oddColumn,
                                                {32.0f, 48.0f, -16.0f, 0.0f});
    EXPECT_EQ(layout.sideQuads[2].size(), 2u) << "the wall's two kinds";
    EXPECT_FALSE(layout.sideQuads[0].empty());
    EXPECT_FALSE(layout.sideQuads[1].empty());
    EXPECT_FALSE(layout.sideQuads[3].empty());
}

TEST(DrawBounds, BoxAroundEveryVertex) {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    addQuad(vertices, indices, {3, 1, -2}, {4, 1, -2}, {4, 5, -2}, {3, 5, -2}, {0, 0}, {1, 0},
            {1, 1}, {0, 1}, {0, 0});
    addQuad(vertices, indices, {-1, 0, 7}, {0, 0, 7}, {0, 2, 7}, {-1, 2, 7}, {0, 0}, {1, 0}, {1, 1},
            {0, 1}, {0, 0});
    const ChunkBounds box = boundsOf(vertices);
    EXPECT_EQ(box.min, glm::vec3(-1, 0, -2));
    EXPECT_EQ(box.max, glm::vec3(4, 5, 7));
    EXPECT_EQ(boundsOf({}).min, glm::vec3(0.0f));
}

// Generated chunks keep their triangles and lines, and list every side quad.
TEST_F(DrawOrder, GeneratedTerrainKeepsItsTrianglesAndListsItsSideQuads) {
    for (const glm::ivec2 pos : {glm::ivec2(0, 0), glm::ivec2(7, -8), glm::ivec2(-31, 12)}) {
        Chunk chunk(pos);
        chunk.greedyMerge(catalogue.registry);
        SCOPED_TRACE(testing::Message() << "chunk " << pos.x << ", " << pos.y);
        expectArranged(chunk);
        expectSidesListed(chunk);
    }
}

} // namespace

// A face is drawn when the walk reaches a section whose blocks show it: a wall for every section
// it climbs through, a top for the section of the block under it, a bottom for the block's own.
TEST_F(DrawOrder, EverySpanAndSideQuadKnowsTheSectionsOfItsBlocks) {
    auto chunk = emptyChunk();
    for (int y = 10; y < 40; ++y) {
        chunk->setBlock(5, y, 5, BLOCK_STONE);  // a pillar through sections 0 ... 2
        chunk->setBlock(15, y, 9, BLOCK_STONE); // the same against the +x side
    }
    chunk->setBlock(9, 16, 9, BLOCK_STONE); // one block at the foot of section 1
    remesh(*chunk);
    std::vector<std::uint32_t> drawn = chunk->indices;
    const QuadLayout layout =
        arrangeChunkQuads(chunk->vertices, chunk->faces, drawn,
                          [](const glm::vec2&) { return false; }, {0.0f, 16.0f, 0.0f, 16.0f});
    const auto sectionsOfFace = [&](int face) {
        std::uint8_t all = 0;
        for (const SectionSpan& span : layout.spans[face]) {
            all |= span.sections;
        }
        return all;
    };
    EXPECT_EQ(sectionsOfFace(0), 0b111) << "the pillar's wall climbs through three sections";
    EXPECT_EQ(sectionsOfFace(5), 0b110) << "tops of the pillars (block 39) and the block (16)";
    EXPECT_EQ(sectionsOfFace(4), 0b011) << "bottoms of the pillars (block 10) and the block (16)";
    ASSERT_EQ(layout.sideQuads[2].size(), 1u);
    EXPECT_EQ(layout.sideQuads[2].front().sections, 0b111);
}
