// With a real GL context: a machine's product is already in the meshes that the same
// updateBlock uploads, because the matcher runs before the chunk is re-meshed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <GL/glew.h>

#include "MachineFixture.h"
#include "meshing/PackedVertex.h"
#include "render/Mesh.h"
#include "render/Scene.h"
#include "world/ChunkMeshes.h"

namespace {

// Whether any vertex of the chunk's uploaded opaque mesh samples the given atlas cell: read back
// from the GPU, as the CPU buffers are freed after the upload.
bool meshUsesCell(const Chunk& c, float column, float row) {
    if (c.selfMesh == nullptr) {
        return false;
    }
    c.selfMesh->vbo->Bind();
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(size));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, packed.data());
    c.selfMesh->vbo->Unbind();
    for (std::size_t v = 0; v + PACKED_VERTEX_BYTES <= packed.size(); v += PACKED_VERTEX_BYTES) {
        if (packed[v + 6] == column && packed[v + 7] == row) {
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

TEST_F(MachineRemeshTest, ProductInAChunkDiagonalToTheChangeIsInItsMesh) {
    // The destructor's computer on the corner column; its last rocket lies in chunk (1, 1),
    // whose re-mesh reaches only its own sides, not the computer's chunk.
    Chunk east(glm::ivec2(1, 0)), south(glm::ivec2(0, 1)), corner(glm::ivec2(1, 1));
    for (Chunk* c : {&east, &south, &corner}) {
        clear(*c);
        c->display(&scene);
    }
    chunk.setNeighborPosX(&east);
    east.setNeighborNegX(&chunk);
    chunk.setNeighborPosZ(&south);
    south.setNeighborNegZ(&chunk);
    east.setNeighborPosZ(&corner);
    corner.setNeighborNegZ(&east);
    south.setNeighborPosX(&corner);
    corner.setNeighborNegX(&south);

    for (const BlockRequirement& r : g_spatialRecipes.at(BLOCK_COMPUTER).back().requirements) {
        if (r.dx != 1 || r.dz != 1) {
            const int x = 15 + r.dx, z = 15 + r.dz;
            place({{x % 16, 30 + r.dy, z % 16, r.id}},
                  x > 15 ? (z > 15 ? &corner : &east) : (z > 15 ? &south : &chunk));
        }
    }
    place({{15, 30, 15, BLOCK_COMPUTER}});
    const glm::vec2 mark = scene.registry.get(BLOCK_WTF).getAtlasOffset();
    ASSERT_FALSE(meshUsesCell(chunk, mark.x, mark.y));

    place({{0, 30, 0, BLOCK_ROCKET_ICON}}, &corner);
    ASSERT_EQ(chunk.getBlock(15, 32, 15), BLOCK_WTF);
    EXPECT_TRUE(meshUsesCell(chunk, mark.x, mark.y));
    for (Chunk* c : {&east, &south, &corner}) {
        c->unlinkNeighbors();
        releaseChunkMeshes(*c);
    }
}

} // namespace
