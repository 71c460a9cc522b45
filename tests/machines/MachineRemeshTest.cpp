// With a real GL context: a machine's product is already in the meshes that the same
// updateBlock uploads, because the matcher runs before the chunk is re-meshed.
#include <cstddef>

#include "MachineFixture.h"
#include "render/Scene.h"
#include "world/ChunkMeshes.h"

namespace {

constexpr int FLOATS_PER_VERTEX = 10;

// Whether any vertex of the chunk's opaque buffer samples the given atlas cell.
bool meshUsesCell(const Chunk& c, float column, float row) {
    for (std::size_t v = 0; v + FLOATS_PER_VERTEX <= c.vertices.size(); v += FLOATS_PER_VERTEX) {
        if (c.vertices[v + 8] == column && c.vertices[v + 9] == row) {
            return true;
        }
    }
    return false;
}

class MachineRemeshTest : public MachineTest {
  protected:
    void SetUp() override {
        scratch.linkImports();
        loadCatalogue();
        chunk.display(&scene); // the world's first upload
    }
    // The fixture's chunk outlives this scene, so its meshes leave first.
    void TearDown() override { releaseChunkMeshes(chunk); }

    Scene scene;
};

TEST_F(MachineRemeshTest, ProductIsInTheMeshOfTheSameUpdate) {
    const glm::vec2 wood = scene.registry.get(BLOCK_WOOD1).getAtlasOffset();
    place({{5, 10, 5, BLOCK_BARRELS}});
    ASSERT_FALSE(meshUsesCell(chunk, wood.x, wood.y));

    place({{5, 11, 5, BLOCK_VALVE}});
    ASSERT_EQ(chunk.getBlock(5, 12, 5), BLOCK_WOOD1);
    EXPECT_TRUE(chunk.merged);
    EXPECT_TRUE(meshUsesCell(chunk, wood.x, wood.y));
    ASSERT_NE(chunk.selfMesh, nullptr);
    EXPECT_EQ(std::count(scene.meshes.begin(), scene.meshes.end(), chunk.selfMesh), 1);
}

TEST_F(MachineRemeshTest, NanoFusionReplacesTheTriggerInTheMesh) {
    const glm::vec2 trigger = scene.registry.get(BLOCK_NANO5).getAtlasOffset();
    const glm::vec2 brick = scene.registry.get(BLOCK_ORNAMENTAL_BRICK1).getAtlasOffset();
    place({{9, 20, 8, BLOCK_NANO1},
           {7, 20, 8, BLOCK_NANO2},
           {8, 20, 9, BLOCK_NANO3},
           {8, 20, 7, BLOCK_NANO4},
           {8, 20, 8, BLOCK_NANO5}});
    EXPECT_FALSE(meshUsesCell(chunk, trigger.x, trigger.y));
    EXPECT_TRUE(meshUsesCell(chunk, brick.x, brick.y));
}

} // namespace
