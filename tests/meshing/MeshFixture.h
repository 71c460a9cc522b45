#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "BlockCatalogue.h"
#include "ScratchDir.h"
#include "meshing/Quad.h"
#include "world/Chunk.h"

// One quad read back from a chunk vertex buffer.
struct QuadView {
    std::array<glm::vec3, 4> corners;
    std::array<glm::vec2, 4> uv;
    float shade;
    glm::vec2 tile;
};

inline std::vector<QuadView> quadsOf(const std::vector<float>& vertices) {
    std::vector<QuadView> quads;
    const std::size_t quadFloats = 4 * CHUNK_VERTEX_FLOATS;
    for (std::size_t q = 0; q + quadFloats <= vertices.size(); q += quadFloats) {
        QuadView view{};
        for (int i = 0; i < 4; ++i) {
            const float* v = &vertices[q + i * CHUNK_VERTEX_FLOATS];
            view.corners[i] = glm::vec3(v[0], v[1], v[2]);
            view.uv[i] = glm::vec2(v[6], v[7]);
        }
        view.shade = vertices[q + 3];
        view.tile = glm::vec2(vertices[q + 8], vertices[q + 9]);
        quads.push_back(view);
    }
    return quads;
}

// Every quad must use four fresh vertices with the pattern s, s+1, s+2, s+2, s+3, s, and every
// vertex must carry one grey shade.
inline void expectWellFormed(const std::vector<float>& vertices,
                             const std::vector<std::uint32_t>& indices) {
    ASSERT_EQ(vertices.size() % (4 * CHUNK_VERTEX_FLOATS), 0u);
    const std::size_t quadCount = vertices.size() / (4 * CHUNK_VERTEX_FLOATS);
    ASSERT_EQ(indices.size(), quadCount * 6);
    for (std::size_t q = 0; q < quadCount; ++q) {
        const auto s = static_cast<std::uint32_t>(q * 4);
        const std::vector<std::uint32_t> expected{s, s + 1, s + 2, s + 2, s + 3, s};
        const std::vector<std::uint32_t> actual(indices.begin() + q * 6,
                                                indices.begin() + q * 6 + 6);
        EXPECT_EQ(actual, expected) << "quad " << q;
    }
    for (std::size_t v = 0; v < vertices.size(); v += CHUNK_VERTEX_FLOATS) {
        EXPECT_EQ(vertices[v + 3], vertices[v + 4]);
        EXPECT_EQ(vertices[v + 3], vertices[v + 5]);
    }
}

// A chunk emptied after construction (which may load or generate terrain), inside a scratch
// working directory so its save on destruction lands there.
class MeshFixture : public ::testing::Test {
  protected:
    ScratchDir dir;
    BlockCatalogue catalogue;

    std::unique_ptr<Chunk> emptyChunk(const glm::ivec2& pos = {0, 0}) {
        auto chunk = std::make_unique<Chunk>(pos);
        std::fill(chunk->blocks.begin(), chunk->blocks.end(), BLOCK_AIR);
        return chunk;
    }

    void remesh(Chunk& chunk) {
        chunk.merged = false;
        chunk.greedyMerge(catalogue.registry);
    }
};
