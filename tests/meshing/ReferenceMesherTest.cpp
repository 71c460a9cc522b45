// The bit-column mesher against a plain slice-by-slice mesher written straight from the rules
// (one FaceInfo mask per slice, v outer, u inner, width first, then whole rows). Comparing the
// buffers float for float pins quad order, merge shapes, windings, extents and tiles at once.
#include <array>
#include <functional>
#include <random>
#include <vector>

#include "MeshFixture.h"
#include "blocks/BlockProperties.h"
#include "meshing/FaceInfo.h"
#include "meshing/PlantCross.h"

namespace {

using Corners = std::array<glm::vec3, 4>;

float shadeOf(int face) {
    constexpr float shades[6] = {0.9f, 0.8f, 0.7f, 0.6f, 0.4f, 1.0f};
    return shades[face];
}

glm::vec2 tileOf(const BlockData& data, int face) {
    const bool topBottom = data.faceType == 1 || data.faceType == 3;
    const bool front = data.faceType == 2 || data.faceType == 3;
    if (topBottom && face == 5) {
        return data.atlasOffset + glm::vec2(0, 1);
    }
    if (topBottom && face == 4) {
        return data.atlasOffset + glm::vec2(0, -1);
    }
    if (front && face == 0) {
        return data.atlasOffset + glm::vec2(1, 1);
    }
    return data.atlasOffset;
}

struct Reference {
    const Chunk& chunk;
    const BlockDataRegistry& registry;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<float> crossVertices;
    std::vector<std::uint32_t> crossIndices;

    // One slicer: cellOf(s, v, u) is the block, step the face direction, cornersOf(s, v0, v1,
    // u0, u1) the rectangle; the extents go to the quad as (u, v) or, swapped, as (v, u).
    void slice(int sCount, int vCount, int uCount, glm::ivec3 step, int face,
               const std::function<glm::ivec3(int, int, int)>& cellOf,
               const std::function<Corners(int, int, int, int, int)>& cornersOf, bool swapped) {
        std::vector<FaceInfo> mask(vCount * uCount);
        for (int s = 0; s < sCount; ++s) {
            std::fill(mask.begin(), mask.end(), FaceInfo{});
            for (int v = 0; v < vCount; ++v) {
                for (int u = 0; u < uCount; ++u) {
                    const glm::ivec3 p = cellOf(s, v, u), n = p + step;
                    const BlockID id = chunk.getBlock(p.x, p.y, p.z);
                    if (!isTransparent(id) &&
                        isTransparent(chunk.getBlockWithNeighbors(n.x, n.y, n.z))) {
                        const BlockData& data = registry.get(id);
                        mask[v * uCount + u] = FaceInfo{id, data.atlasOffset, data.faceType};
                    }
                }
            }
            for (int v = 0; v < vCount; ++v) {
                for (int u = 0; u < uCount;) {
                    const FaceInfo c = mask[v * uCount + u];
                    if (isTransparent(c.id)) {
                        ++u;
                        continue;
                    }
                    int w = 1;
                    while (u + w < uCount && mask[v * uCount + u + w] == c) {
                        ++w;
                    }
                    int h = 1;
                    for (bool rowMatches = true; rowMatches && v + h < vCount;) {
                        for (int i = 0; i < w; ++i) {
                            rowMatches = rowMatches && mask[(v + h) * uCount + u + i] == c;
                        }
                        h += rowMatches ? 1 : 0;
                    }
                    for (int j = 0; j < h; ++j) {
                        for (int i = 0; i < w; ++i) {
                            mask[(v + j) * uCount + u + i] = FaceInfo{};
                        }
                    }
                    const Corners k = cornersOf(s, v, v + h, u, u + w);
                    const float fw = float(swapped ? h : w), fh = float(swapped ? w : h);
                    addShadedQuad(vertices, indices, k[0], k[1], k[2], k[3], {0, 0}, {fw, 0},
                                  {fw, fh}, {0, fh}, shadeOf(face),
                                  tileOf(registry.get(c.id), face));
                    u += w;
                }
            }
        }
    }

    void run() {
        const float ox = float(chunk.chunkPosition.x * 16), oz = float(chunk.chunkPosition.y * 16);
        for (int sign : {+1, -1}) {
            const float d = sign > 0 ? 1.0f : 0.0f;
            slice(
                16, 128, 16, {sign, 0, 0}, sign > 0 ? 2 : 3,
                [](int s, int v, int u) { return glm::ivec3(s, v, u); },
                [&](int s, int y0, int y1, int z0, int z1) {
                    const float X = ox + s + d, za = oz + z0, zb = oz + z1;
                    return sign > 0 ? Corners{{{X, y0, za}, {X, y0, zb}, {X, y1, zb}, {X, y1, za}}}
                                    : Corners{{{X, y0, zb}, {X, y0, za}, {X, y1, za}, {X, y1, zb}}};
                },
                false);
        }
        for (int sign : {+1, -1}) {
            const float d = sign > 0 ? 1.0f : 0.0f;
            slice(
                128, 16, 16, {0, sign, 0}, sign > 0 ? 5 : 4,
                [](int s, int v, int u) { return glm::ivec3(v, s, u); },
                [&](int s, int x0, int x1, int z0, int z1) {
                    const float Y = s + d, xa = ox + x0, xb = ox + x1, za = oz + z0, zb = oz + z1;
                    return sign > 0 ? Corners{{{xa, Y, za}, {xb, Y, za}, {xb, Y, zb}, {xa, Y, zb}}}
                                    : Corners{{{xa, Y, zb}, {xb, Y, zb}, {xb, Y, za}, {xa, Y, za}}};
                },
                true);
        }
        for (int sign : {+1, -1}) {
            const float d = sign > 0 ? 1.0f : 0.0f;
            slice(
                16, 16, 128, {0, 0, sign}, sign > 0 ? 0 : 1,
                [](int s, int v, int u) { return glm::ivec3(v, u, s); },
                [&](int s, int x0, int x1, int y0, int y1) {
                    const float Z = oz + s + d, xa = ox + x0, xb = ox + x1;
                    return sign > 0 ? Corners{{{xa, y0, Z}, {xb, y0, Z}, {xb, y1, Z}, {xa, y1, Z}}}
                                    : Corners{{{xb, y0, Z}, {xa, y0, Z}, {xa, y1, Z}, {xb, y1, Z}}};
                },
                true);
        }
        for (int y = 0; y < 128; ++y) {
            for (int z = 0; z < 16; ++z) {
                for (int x = 0; x < 16; ++x) {
                    const BlockID id = chunk.getBlock(x, y, z);
                    if (isCrossBlock(id)) {
                        addGrassCross(crossVertices, crossIndices, glm::vec3(ox + x, y, oz + z),
                                      registry.get(id).atlasOffset, 1.0f);
                    }
                }
            }
        }
    }
};

using ReferenceMesherTest = MeshFixture;

TEST_F(ReferenceMesherTest, BuffersEqualThePlainSliceBySliceMesher) {
    // Face type 3 shifts the top, bottom and front tiles, so every tile rule shows up.
    scene.registry.registerBlock(BlockData(BLOCK_BRICK2, {7, 5}, "Brenvik", true, 3));
    const BlockID kinds[] = {BLOCK_STONE,  BLOCK_STONE,   BLOCK_DIRT,    BLOCK_GRASS,
                             BLOCK_BRICK1, BLOCK_BRICK2,  BLOCK_GLASS,   BLOCK_FLOWER1,
                             BLOCK_WATER,  BLOCK_BARRELS, BLOCK_MEATBALL};
    struct Case {
        const char* name;
        unsigned seed;
        int airPercent; // share of air below the surface
        int kindCount;  // how many of kinds are used: few kinds give large merged faces
    };
    const Case cases[] = {
        {"sparse clutter", 1, 80, 11},
        {"dense clutter", 2, 20, 11},
        {"two kinds, large faces", 3, 5, 2},
        {"mixed kinds, few gaps", 4, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int> percent(0, 99), kind(0, c.kindCount - 1), height(0, 127);
        std::array<std::unique_ptr<Chunk>, 5> chunks{emptyChunk({3, -2}), emptyChunk({4, -2}),
                                                     emptyChunk({2, -2}), emptyChunk({3, -1}),
                                                     emptyChunk({3, -3})};
        for (auto& chunk : chunks) {
            for (int z = 0; z < 16; ++z) {
                for (int x = 0; x < 16; ++x) {
                    const int top = height(random);
                    for (int y = 0; y <= top; ++y) {
                        const bool air = percent(random) < c.airPercent;
                        chunk->setBlock(x, y, z, air ? BlockID(BLOCK_AIR) : kinds[kind(random)]);
                    }
                }
            }
        }
        Chunk& chunk = *chunks[0];
        chunk.setNeighborPosX(chunks[1].get());
        chunk.setNeighborNegX(chunks[2].get());
        chunk.setNeighborPosZ(chunks[3].get());
        chunk.setNeighborNegZ(chunks[4].get());
        remesh(chunk);

        Reference reference{chunk, scene.registry, {}, {}, {}, {}};
        reference.run();
        ASSERT_FALSE(reference.vertices.empty());
        EXPECT_EQ(chunk.vertices.size(), reference.vertices.size());
        EXPECT_TRUE(chunk.vertices == reference.vertices);
        EXPECT_TRUE(chunk.indices == reference.indices);
        EXPECT_TRUE(chunk.Cvertices == reference.crossVertices);
        EXPECT_TRUE(chunk.Cindices == reference.crossIndices);
    }
}

} // namespace
