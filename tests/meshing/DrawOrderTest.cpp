#include <algorithm>
#include <array>
#include <map>
#include <set>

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
        const std::size_t solid = arrangeQuads(chunk.vertices, drawn, oddColumn, &faceStarts);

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

TEST_F(DrawOrder, GeneratedTerrainKeepsItsTrianglesAndLines) {
    for (const glm::ivec2 pos : {glm::ivec2(0, 0), glm::ivec2(7, -8), glm::ivec2(-31, 12)}) {
        Chunk chunk(pos);
        chunk.greedyMerge(catalogue.registry);
        SCOPED_TRACE(testing::Message() << "chunk " << pos.x << ", " << pos.y);
        expectArranged(chunk);
    }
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

} // namespace
