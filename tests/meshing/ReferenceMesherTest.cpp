// The bit-column mesher against the plain one (tests/reference): the four buffers must agree
// byte for byte, which pins quad order, merge shapes, windings, extents and tiles at once.
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "MeshFixture.h"
#include "ReferenceMesher.h"
#include "world/terrain/BiomeTable.h"

namespace {

// The nearest chunk to the origin that lies wholly in each biome.
const glm::ivec2 BIOME_CHUNKS[BIOME_COUNT] = {
    {-6, 33}, {-1, -16}, {-4, -13}, {7, -8},   {0, 0},
    {-5, -2}, {-10, 0},  {-13, 11}, {-15, 13}, {-18, 18},
};

template <class T> bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // memcmp must not see the null data of an empty vector.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A chunk and its four neighbours (+x, -x, +z, -z), optionally linked as in a loaded world.
// The sides are declared first, so they outlive the centre that links to them.
struct Neighbourhood {
    std::array<std::unique_ptr<Chunk>, 4> sides;
    std::unique_ptr<Chunk> centre;
};

using Fill = std::function<void(Chunk&)>;

class ReferenceMesherTest : public MeshFixture {
  protected:
    void SetUp() override {
        // Face type 3 shifts the top, bottom and front tiles, so every tile rule shows up.
        catalogue.registry.registerBlock(BlockData(BLOCK_BRICK2, {7, 5}, "Brenvik", true, 3));
    }

    // Generated terrain when fill is empty, else an emptied chunk given to fill.
    std::unique_ptr<Chunk> chunkAt(glm::ivec2 pos, const Fill& fill) {
        if (!fill) {
            return std::make_unique<Chunk>(pos);
        }
        auto chunk = emptyChunk(pos);
        fill(*chunk);
        return chunk;
    }

    Neighbourhood around(glm::ivec2 pos, const Fill& fill, bool linked) {
        Neighbourhood n{
            {chunkAt(pos + glm::ivec2(1, 0), fill), chunkAt(pos + glm::ivec2(-1, 0), fill),
             chunkAt(pos + glm::ivec2(0, 1), fill), chunkAt(pos + glm::ivec2(0, -1), fill)},
            chunkAt(pos, fill)};
        if (linked) {
            n.centre->setNeighborPosX(n.sides[0].get());
            n.centre->setNeighborNegX(n.sides[1].get());
            n.centre->setNeighborPosZ(n.sides[2].get());
            n.centre->setNeighborNegZ(n.sides[3].get());
        }
        return n;
    }

    void expectMatchesReference(Chunk& chunk) {
        remesh(chunk);
        const MeshBuffers reference = referenceGreedyMerge(chunk, catalogue.registry);
        EXPECT_EQ(chunk.vertices.size(), reference.vertices.size());
        EXPECT_TRUE(sameBytes(chunk.vertices, reference.vertices));
        EXPECT_TRUE(sameBytes(chunk.indices, reference.indices));
        EXPECT_TRUE(sameBytes(chunk.Cvertices, reference.crossVertices));
        EXPECT_TRUE(sameBytes(chunk.Cindices, reference.crossIndices));
    }
};

TEST_F(ReferenceMesherTest, GeneratedChunksOfEveryBiomeMatch) {
    for (int biome = 0; biome < BIOME_COUNT; ++biome) {
        for (bool linked : {false, true}) {
            SCOPED_TRACE("biome " + std::to_string(biome) + (linked ? ", linked" : ", alone"));
            Neighbourhood n = around(BIOME_CHUNKS[biome], Fill{}, linked);
            ASSERT_EQ(biomeAt(BIOME_CHUNKS[biome].x * 16 + 8, BIOME_CHUNKS[biome].y * 16 + 8),
                      biome);
            expectMatchesReference(*n.centre);
            EXPECT_FALSE(n.centre->vertices.empty());
        }
    }
}

// Random columns of random kinds: few kinds give large merged faces, many give small ones.
Fill clutter(unsigned seed, int airPercent, int kindCount) {
    return [=](Chunk& chunk) {
        static const BlockID kinds[] = {BLOCK_STONE,  BLOCK_STONE,   BLOCK_DIRT,    BLOCK_GRASS,
                                        BLOCK_BRICK1, BLOCK_BRICK2,  BLOCK_GLASS,   BLOCK_FLOWER1,
                                        BLOCK_WATER,  BLOCK_BARRELS, BLOCK_MEATBALL};
        std::mt19937 random(seed +
                            977u * unsigned(chunk.chunkPosition.x + 7 * chunk.chunkPosition.y));
        std::uniform_int_distribution<int> percent(0, 99), kind(0, kindCount - 1), height(0, 127);
        for (int z = 0; z < 16; ++z) {
            for (int x = 0; x < 16; ++x) {
                const int top = height(random);
                for (int y = 0; y <= top; ++y) {
                    const bool air = percent(random) < airPercent;
                    chunk.setBlock(x, y, z, air ? BlockID(BLOCK_AIR) : kinds[kind(random)]);
                }
            }
        }
    };
}

// Stone and air alternating in all three directions over the lower 64 layers: every block
// shows six faces and nothing merges.
void checkerboard(Chunk& chunk) {
    for (int y = 0; y < 64; ++y) {
        for (int z = 0; z < 16; ++z) {
            for (int x = 0; x < 16; ++x) {
                if ((x + y + z) % 2 == 0) {
                    chunk.setBlock(x, y, z, BLOCK_STONE);
                }
            }
        }
    }
}

// Every kind next to every other, in a pattern that shifts from layer to layer.
void everyKind(Chunk& chunk) {
    for (int y = 0; y < 12; ++y) {
        for (int z = 0; z < 16; ++z) {
            for (int x = 0; x < 16; ++x) {
                chunk.setBlock(x, y, z, BlockID(1 + (x + 16 * z + 37 * y) % (BLOCK_COUNT - 1)));
            }
        }
    }
}

// Barrels are drawn as crosses yet hide their neighbours' faces like a cube.
void barrels(Chunk& chunk) {
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            chunk.setBlock(x, 20, z, BLOCK_BARRELS);
            chunk.setBlock(x, 21, z, (x * z) % 3 == 0 ? BLOCK_BARRELS : BLOCK_STONE);
            if ((x + z) % 4 == 0) {
                chunk.setBlock(x, 22, z, BLOCK_BARRELS);
            }
        }
    }
}

// The bottom and top layers, whose outer faces look out of the world.
void floorAndCeiling(Chunk& chunk) {
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            chunk.setBlock(x, 0, z, (x / 4 + z / 4) % 2 ? BLOCK_STONE : BLOCK_DIRT);
            if ((x + z) % 3 != 0) {
                chunk.setBlock(x, 127, z, x < 8 ? BLOCK_BRICK2 : BLOCK_GLASS);
            }
        }
    }
    chunk.setBlock(5, 1, 5, BLOCK_GRASS);
    chunk.setBlock(9, 126, 9, BLOCK_FLOWER2);
}

TEST_F(ReferenceMesherTest, CraftedChunksMatch) {
    const struct {
        const char* name;
        Fill fill;
    } cases[] = {
        {"sparse clutter", clutter(1, 80, 11)},
        {"dense clutter", clutter(2, 20, 11)},
        {"two kinds, large faces", clutter(3, 5, 2)},
        {"mixed kinds, few gaps", clutter(4, 10, 6)},
        {"3-D checkerboard", checkerboard},
        {"every kind side by side", everyKind},
        {"opaque crosses", barrels},
        {"blocks at y = 0 and y = 127", floorAndCeiling},
    };
    for (const auto& c : cases) {
        for (bool linked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (linked ? ", linked" : ", alone"));
            Neighbourhood n = around({3, -2}, c.fill, linked);
            expectMatchesReference(*n.centre);
            EXPECT_FALSE(n.centre->vertices.empty());
        }
    }
}

} // namespace
