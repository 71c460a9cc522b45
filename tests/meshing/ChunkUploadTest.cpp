#include <algorithm>
#include <string>

#include <GL/glew.h>

#include "MeshFixture.h"
#include "meshing/ChunkMaterial.h"
#include "render/Mesh.h"
#include "render/Scene.h"

namespace {

class ChunkUploadTest : public MeshFixture {
  protected:
    void SetUp() override { dir.linkImports(); }

    Scene scene;

    std::size_t count(const std::vector<Mesh*>& list, const Mesh* mesh) {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), mesh));
    }
};

TEST_F(ChunkUploadTest, DisplayRegistersOneMeshPerKind) {
    auto chunk = emptyChunk();
    chunk->setBlock(1, 1, 1, BLOCK_STONE);
    chunk->setBlock(1, 2, 1, BLOCK_FLOWER1);
    chunk->display(&scene);

    ASSERT_NE(chunk->selfMesh, nullptr);
    ASSERT_NE(chunk->selfTransparentMesh, nullptr);
    EXPECT_EQ(chunk->cachedScene, &scene);
    EXPECT_EQ(scene.meshes, std::vector<Mesh*>{chunk->selfMesh});
    EXPECT_EQ(scene.fgMeshes, std::vector<Mesh*>{chunk->selfTransparentMesh});
    EXPECT_EQ(chunk->selfMesh->ebo->count, 36);
    EXPECT_EQ(chunk->selfTransparentMesh->ebo->count, 12);
    EXPECT_EQ(chunk->selfMesh->modelMatrix, glm::mat4(1.0f));
}

TEST_F(ChunkUploadTest, OnlyKindsWithGeometryGetAMesh) {
    auto solid = emptyChunk({0, 0});
    solid->setBlock(3, 3, 3, BLOCK_STONE);
    auto plants = emptyChunk({1, 0});
    plants->setBlock(3, 3, 3, BLOCK_FLOWER2);
    solid->display(&scene);
    plants->display(&scene);
    EXPECT_NE(solid->selfMesh, nullptr);
    EXPECT_EQ(solid->selfTransparentMesh, nullptr);
    EXPECT_EQ(plants->selfMesh, nullptr);
    EXPECT_NE(plants->selfTransparentMesh, nullptr);
    EXPECT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.fgMeshes.size(), 1u);
}

TEST_F(ChunkUploadTest, DisplayingAgainReplacesTheMeshes) {
    auto chunk = emptyChunk();
    chunk->setBlock(1, 1, 1, BLOCK_STONE);
    chunk->setBlock(5, 1, 5, BLOCK_FLOWER1);
    chunk->display(&scene);
    chunk->display(&scene);
    chunk->merged = false;
    chunk->display(&scene);
    ASSERT_EQ(scene.meshes.size(), 1u);
    ASSERT_EQ(scene.fgMeshes.size(), 1u);
    EXPECT_EQ(count(scene.meshes, chunk->selfMesh), 1u);
    EXPECT_EQ(count(scene.fgMeshes, chunk->selfTransparentMesh), 1u);
    EXPECT_EQ(chunk->selfMesh->ebo->count, 36);
}

TEST_F(ChunkUploadTest, BreakingTheLastPlantRemovesTheCrossMesh) {
    auto chunk = emptyChunk();
    chunk->setBlock(1, 1, 1, BLOCK_STONE);
    chunk->setBlock(1, 2, 1, BLOCK_FLOWER1);
    chunk->display(&scene);

    chunk->updateBlock(1, 2, 1, BLOCK_AIR);
    EXPECT_EQ(chunk->selfTransparentMesh, nullptr);
    EXPECT_TRUE(scene.fgMeshes.empty());
    EXPECT_EQ(scene.meshes, std::vector<Mesh*>{chunk->selfMesh});

    chunk->updateBlock(1, 1, 1, BLOCK_AIR);
    EXPECT_EQ(chunk->selfMesh, nullptr);
    EXPECT_TRUE(scene.meshes.empty());
}

TEST_F(ChunkUploadTest, BorderEditRebuildsTheNeighbourInPlace) {
    auto chunk = emptyChunk({0, 0});
    auto east = emptyChunk({1, 0});
    chunk->setBlock(15, 4, 4, BLOCK_STONE);
    east->setBlock(0, 4, 4, BLOCK_STONE);
    chunk->display(&scene);
    east->display(&scene);
    chunk->setNeighborPosX(east.get());
    east->setNeighborNegX(chunk.get());

    chunk->updateBlock(15, 5, 4, BLOCK_DIRT);
    EXPECT_EQ(scene.meshes.size(), 2u);
    EXPECT_EQ(count(scene.meshes, chunk->selfMesh), 1u);
    EXPECT_EQ(count(scene.meshes, east->selfMesh), 1u);
    EXPECT_EQ(east->selfMesh->ebo->count, 30) << "the face towards the chunk is hidden";
}

TEST_F(ChunkUploadTest, AllChunkMeshesShareOneProgramAndAtlas) {
    std::vector<std::unique_ptr<Chunk>> chunks;
    for (int i = 0; i < 4; ++i) {
        chunks.push_back(emptyChunk({i, 0}));
        chunks.back()->setBlock(2, 2, 2, BLOCK_STONE);
        chunks.back()->setBlock(2, 3, 2, BLOCK_FLOWER1);
        chunks.back()->display(&scene);
    }
    for (int edit = 0; edit < 5; ++edit) {
        chunks[0]->updateBlock(3, 2, 2, edit % 2 == 0 ? BLOCK_STONE : BLOCK_AIR);
    }
    EXPECT_EQ(chunkShaderBuildCount(), 1);
    const Material& material = chunkMaterial();
    ASSERT_NE(material.shaderProgram, nullptr);
    ASSERT_NE(material.texture, nullptr);
    EXPECT_EQ(material.color, glm::vec3(1.0f));
    for (const auto& chunk : chunks) {
        for (Mesh* mesh : {chunk->selfMesh, chunk->selfTransparentMesh}) {
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->material.shaderProgram, material.shaderProgram);
            EXPECT_EQ(mesh->material.texture, material.texture);
        }
    }
}

TEST(ChunkShaderBuild, CompilesAndLinksWithEveryInterfaceName) {
    ScratchDir dir;
    dir.linkImports();
    testing::internal::CaptureStdout();
    Shader shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("SHADER_"), std::string::npos) << output;

    GLint linked = GL_FALSE;
    glGetProgramiv(shader.ID, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    for (const char* uniform :
         {"camMatrix", "model", "camPos", "k", "tex0", "useTexture", "color"}) {
        EXPECT_NE(glGetUniformLocation(shader.ID, uniform), -1) << uniform;
    }
    GLint attributes = 0;
    glGetProgramiv(shader.ID, GL_ACTIVE_ATTRIBUTES, &attributes);
    EXPECT_EQ(attributes, 4);
    shader.Delete();
}

} // namespace
