#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "meshing/FaceShade.h"
#include "meshing/PackedVertex.h"

namespace {

// Every mesher vertex of a chunk packs to the same values, from the column's corner, with its
// quad's direction (plants unlit): what the shader rebuilds the world position and the shade
// from.
class PackedVertex : public MeshFixture {};

TEST_F(PackedVertex, GeneratedChunksPackEveryValueExactly) {
    for (const glm::ivec2 pos : {glm::ivec2(0, 0), glm::ivec2(-21, 18), glm::ivec2(-20, -13)}) {
        Chunk chunk(pos);
        chunk.greedyMerge(catalogue.registry);
        SCOPED_TRACE(testing::Message() << "chunk " << pos.x << ", " << pos.y);
        const glm::vec3 origin(16.0f * pos.x, 0.0f, 16.0f * pos.y);
        ASSERT_EQ(chunk.faces.size() * 4 * CHUNK_VERTEX_FLOATS, chunk.vertices.size());
        for (const bool plants : {false, true}) {
            const std::vector<float>& vertices = plants ? chunk.Cvertices : chunk.vertices;
            const std::vector<std::uint8_t> packed =
                packChunkVertices(vertices, plants ? nullptr : &chunk.faces, origin);
            ASSERT_EQ(packed.size() * CHUNK_VERTEX_FLOATS, vertices.size() * PACKED_VERTEX_BYTES);
            for (std::size_t i = 0; i < packed.size() / PACKED_VERTEX_BYTES; ++i) {
                const float* v = vertices.data() + i * CHUNK_VERTEX_FLOATS;
                const std::uint8_t* p = packed.data() + i * PACKED_VERTEX_BYTES;
                ASSERT_EQ(glm::vec3(p[0], p[1], p[2]) + origin, glm::vec3(v[0], v[1], v[2]))
                    << "vertex " << i;
                if (plants) {
                    ASSERT_EQ(p[3], UNLIT_FACE_CODE);
                    ASSERT_EQ(v[3], 1.0f);
                } else {
                    ASSERT_LT(p[3], 6);
                    ASSERT_EQ(FACE_SHADES[p[3]], v[3]) << "the mesher's direction and shade agree";
                }
                ASSERT_EQ(glm::vec4(p[4], p[5], p[6], p[7]), glm::vec4(v[6], v[7], v[8], v[9]))
                    << "vertex " << i;
            }
        }
    }
}

// The extremes a column allows: a top face at y = 128 spanning the whole side, a face as tall as
// the column, and a quad past the end of the directions.
TEST(PackedVertexEdges, ExtremesOfTheColumnAndUnknownShades) {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    const glm::vec3 origin(-32.0f, 0.0f, 48.0f);
    addShadedQuad(vertices, indices, {-32, 128, 48}, {-16, 128, 48}, {-16, 128, 64}, {-32, 128, 64},
                  {0, 0}, {16, 0}, {16, 16}, {0, 16}, FACE_SHADES[5], {15, 9});
    addShadedQuad(vertices, indices, {-16, 0, 48}, {-16, 0, 64}, {-16, 128, 64}, {-16, 128, 48},
                  {0, 0}, {16, 0}, {16, 128}, {0, 128}, FACE_SHADES[2], {0, 0});
    addShadedQuad(vertices, indices, {-32, 5, 50}, {-31, 5, 50}, {-31, 6, 50}, {-32, 6, 50}, {0, 0},
                  {1, 0}, {1, 1}, {0, 1}, 0.5f, {3, 2});
    const std::vector<std::uint8_t> faces{5, 2};
    const std::vector<std::uint8_t> packed = packChunkVertices(vertices, &faces, origin);
    const auto vertex = [&](int i) {
        const std::uint8_t* p = packed.data() + i * PACKED_VERTEX_BYTES;
        return std::vector<int>(p, p + PACKED_VERTEX_BYTES);
    };
    EXPECT_EQ(vertex(2), (std::vector<int>{16, 128, 16, 5, 16, 16, 15, 9}));
    EXPECT_EQ(vertex(6), (std::vector<int>{16, 128, 16, 2, 16, 128, 0, 0}));
    EXPECT_EQ(vertex(8), (std::vector<int>{0, 5, 2, UNLIT_FACE_CODE, 0, 0, 3, 2}));
}

} // namespace
