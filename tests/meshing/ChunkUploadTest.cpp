/*
 * Fills chunks, shows them in a Scene and checks which meshes the scene then holds and how many
 * indices each one draws. Opaque geometry goes to scene.meshes and plants to scene.fgMeshes;
 * display puts them there, and updateBlock brings both lists up to date after an edit. The
 * BorderCoverTest cases put two chunks in a World, where showing, editing or unloading one chunk
 * changes how much of its neighbour's side is drawn. The last two cases look at the material the
 * chunk meshes share and at the shader build. Counts come in steps of six indices a quad.
 */
#include <algorithm>
#include <mutex>
#include <string>

#include <GL/glew.h>

#include "MeshFixture.h"
#include "characters/WorldCell.h"
#include "render/ChunkMesh.h"
#include "world/ChunkMeshes.h"
#include "world/World.h"
#include "meshing/ArrangedMesh.h"
#include "meshing/ChunkMaterial.h"
#include "render/Mesh.h"
#include "render/Scene.h"

namespace {

class ChunkUploadTest : public MeshFixture {
  protected:
    void SetUp() override { dir.linkImports(); }

    // Outlives the chunks, which the tests hold as locals: a fixture member is destroyed after the
    // test body has ended, so a chunk's cachedScene stays valid.
    Scene scene;

    // Compares addresses, so a result of 1 together with a list size of 1 rules out both a
    // leftover old mesh and a double registration.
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
    // The flower does not hide the stone's top, so all six faces remain: 6 quads * 6 indices = 36.
    // The plant's 12 indices are two quads.
    EXPECT_EQ(chunk->selfMesh->ebo->count, 36);
    EXPECT_EQ(chunk->selfTransparentMesh->ebo->count, 12);
    // Vertices already hold world coordinates, so any translation here would move the chunk twice.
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
    // A kind without geometry leaves its pointer null, so whoever reads either mesh pointer has to
    // allow for that.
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
    // This repeat runs with merged still set; the next one clears it first, which makes display
    // mesh the blocks anew. Neither may leave a second entry in the lists.
    chunk->display(&scene);
    chunk->merged = false;
    chunk->display(&scene);
    ASSERT_EQ(scene.meshes.size(), 1u);
    ASSERT_EQ(scene.fgMeshes.size(), 1u);
    EXPECT_EQ(count(scene.meshes, chunk->selfMesh), 1u);
    EXPECT_EQ(count(scene.fgMeshes, chunk->selfTransparentMesh), 1u);
    EXPECT_EQ(chunk->selfMesh->ebo->count, 36);
}

// The worker lays a new chunk out for the upload; display takes that layout once, and never for
// buffers meshed again since (an edit before the first display).
TEST_F(ChunkUploadTest, TheWorkersLayoutServesOnlyTheBuffersItWasMadeFrom) {
    auto chunk = emptyChunk();
    chunk->setBlock(1, 1, 1, BLOCK_STONE);
    chunk->setBlock(1, 2, 1, BLOCK_FLOWER1);
    chunk->greedyMerge(scene.registry);
    // Works from the buffers greedyMerge has just filled, so it has to come second.
    arrangeChunkMeshes(*chunk);
    ASSERT_NE(chunk->arranged, nullptr);
    EXPECT_EQ(chunk->arranged->opaque.drawn.size(), 36u);
    chunk->display(&scene);
    EXPECT_EQ(chunk->arranged, nullptr);
    ASSERT_NE(chunk->selfMesh, nullptr);
    EXPECT_EQ(chunk->selfMesh->ebo->count, 36);
    EXPECT_EQ(chunk->selfTransparentMesh->ebo->count, 12);

    auto edited = emptyChunk({1, 0});
    edited->setBlock(1, 1, 1, BLOCK_STONE);
    edited->greedyMerge(scene.registry);
    arrangeChunkMeshes(*edited);
    // Placed away from the first block so that nothing merges or hides: the new buffers need 2 *
    // 36 = 72 indices, while the layout made before the edit would draw 36.
    edited->setBlock(9, 1, 9, BLOCK_STONE);
    edited->merged = false;
    edited->display(&scene);
    ASSERT_NE(edited->selfMesh, nullptr);
    EXPECT_EQ(edited->selfMesh->ebo->count, 72);
    EXPECT_EQ(edited->selfTransparentMesh, nullptr);
}

TEST_F(ChunkUploadTest, BreakingTheLastPlantRemovesTheCrossMesh) {
    auto chunk = emptyChunk();
    chunk->setBlock(1, 1, 1, BLOCK_STONE);
    chunk->setBlock(1, 2, 1, BLOCK_FLOWER1);
    chunk->display(&scene);

    // No display follows: updateBlock itself has to take the emptied mesh out of the scene and
    // reset the pointer.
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
    // Linked after both chunks were shown, so each mesh still has the face where the two stones at
    // height 4 touch. Both directions are set, as each chunk looks up its neighbour through its
    // own link.
    chunk->setNeighborPosX(east.get());
    east->setNeighborNegX(chunk.get());

    chunk->updateBlock(15, 5, 4, BLOCK_DIRT);
    EXPECT_EQ(scene.meshes.size(), 2u);
    EXPECT_EQ(count(scene.meshes, chunk->selfMesh), 1u);
    EXPECT_EQ(count(scene.meshes, east->selfMesh), 1u);
    // Five faces of six, 5 * 6 = 30. The hidden face lies behind the stone at (15, 4, 4), not
    // behind the new dirt one block higher; the border edit is what makes the east chunk mesh
    // again and notice it.
    EXPECT_EQ(east->selfMesh->ebo->count, 30) << "the face towards the chunk is hidden";
}

// Two chunks side by side in a world whose worker builds nothing: the west one has a wall on its
// +x border, stone below and dirt above, and the east one stone against the lower half only.
class BorderCoverTest : public ChunkUploadTest {
  protected:
    void SetUp() override {
        ChunkUploadTest::SetUp();
        {
            // Setting the flag under the mutex keeps a thread that has just tested it, and is
            // about to wait, from missing the notification below.
            std::lock_guard<std::mutex> lock(world.queueMutex);
            world.stopWorker = true;
        }
        world.cv.notify_all();
        // Points into scene, a base class member, which is destroyed after world.
        world.registry = &scene.registry;
        auto westChunk = emptyChunk({0, 0});
        auto eastChunk = emptyChunk({1, 0});
        // Two kinds keep the wall from merging into one quad. Uncovered, the +x side is a stone
        // quad and a dirt quad, each 16 wide and 2 high, so 12 indices.
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int y = 0; y < 4; ++y) {
                westChunk->setBlock(15, y, z, y < 2 ? BLOCK_STONE : BLOCK_DIRT);
            }
            for (int y = 0; y < 2; ++y) {
                eastChunk->setBlock(0, y, z, BLOCK_STONE);
            }
        }
        // Read before release, which leaves the unique_ptr null.
        west = westChunk.get();
        east = eastChunk.get();
        ASSERT_TRUE(world.addChunk(westChunk.release(), 0, 0));
        ASSERT_TRUE(world.addChunk(eastChunk.release(), 1, 0));
    }

    // Needs the west chunk to have an opaque mesh. Side 2 is +x, and the cast throws if the mesh
    // is of another type.
    GLsizei westBorderDrawn() const {
        return dynamic_cast<ChunkMesh&>(*west->selfMesh).sideIndicesDrawn(2);
    }

    World world;
    Chunk* west = nullptr;
    Chunk* east = nullptr;
};

TEST_F(BorderCoverTest, FacesTheNeighbourHidesAreLeftOutUntilItChangesOrGoes) {
    world.registerChunkMeshes(&scene, 1);
    // Two bools differ just when one chunk has its mesh and the other does not; which of them
    // comes first is left open.
    ASSERT_NE(west->selfMesh != nullptr, east->selfMesh != nullptr) << "one shown";
    world.registerChunkMeshes(&scene, 1);
    ASSERT_NE(west->selfMesh, nullptr);
    EXPECT_EQ(westBorderDrawn(), 6) << "the stone face behind the east's stone is left out";

    // A hole in the east's stone opens the west's face behind it, whichever was shown last.
    cellAt(glm::vec3(16.5f, 0.5f, 5.5f), world).update(BLOCK_AIR);
    EXPECT_EQ(westBorderDrawn(), 12);
    cellAt(glm::vec3(16.5f, 0.5f, 5.5f), world).update(BLOCK_STONE);
    EXPECT_EQ(westBorderDrawn(), 6);
    // A change to the west chunk itself builds a new mesh, covered again; its new block on the
    // border faces air.
    cellAt(glm::vec3(15.5f, 8.5f, 5.5f), world).update(BLOCK_STONE);
    // The dirt quad and the new block at (15, 8, 5) give 6 + 6; the stone behind the east's stone
    // stays left out.
    EXPECT_EQ(westBorderDrawn(), 12);

    // Far from both, the east chunk is unloaded first, in one pass with the shown chunk beyond
    // it: the west's border is open again.
    auto beyond = emptyChunk({2, 0});
    beyond->setBlock(0, 0, 0, BLOCK_STONE);
    ASSERT_TRUE(world.addChunk(beyond.release(), 2, 0));
    world.registerChunkMeshes(&scene);
    // From x = -112 the chunk centres at x = 8, 24 and 40 are 120, 136 and 152 away, so the west
    // chunk stays loaded while the other two go.
    world.reupdateChunks(glm::vec3(8.0f - 120.0f, 0.0f, 8.0f));
    ASSERT_EQ(world.getChunk(1, 0), nullptr);
    ASSERT_EQ(world.getChunk(2, 0), nullptr);
    ASSERT_EQ(world.getChunk(0, 0), west);
    // Stone quad, dirt quad and the single block added above: 3 * 6.
    EXPECT_EQ(westBorderDrawn(), 18);
}

// Nearest first: the west is shown before the east, whose showing covers the west's side
// towards it.
TEST_F(BorderCoverTest, ShowingAChunkCoversTheSideOfTheShownMeshBesideIt) {
    const glm::vec3 nearWest(-40.0f, 70.0f, 8.0f);
    const auto none = [] { return false; };
    // The limit of one lets each call show a single chunk, the nearer first; isNew tells the shown
    // chunk from the waiting one.
    ASSERT_EQ(world.handOver(nearWest, &scene, 1, none), 1u);
    ASSERT_FALSE(west->isNew);
    ASSERT_TRUE(east->isNew);
    EXPECT_EQ(westBorderDrawn(), 12) << "nothing beside the west is shown yet";
    ASSERT_EQ(world.handOver(nearWest, &scene, 1, none), 1u);
    EXPECT_EQ(westBorderDrawn(), 6);
}

TEST_F(BorderCoverTest, ANeighbourNotShownYetHidesNothing) {
    // The east chunk is loaded but not shown: none of its faces is drawn yet.
    west->isNew = false;
    west->display(&scene);
    world.coverAround(*west);
    EXPECT_EQ(westBorderDrawn(), 12);
    east->isNew = false;
    // The east chunk is not displayed in this test: clearing isNew is enough for its blocks to
    // count as cover, and covering around it reaches the west's mesh.
    world.coverAround(*east);
    EXPECT_EQ(westBorderDrawn(), 6);
}

TEST_F(ChunkUploadTest, AllChunkMeshesShareOneProgramAndAtlas) {
    std::vector<std::unique_ptr<Chunk>> chunks;
    for (int i = 0; i < 4; ++i) {
        chunks.push_back(emptyChunk({i, 0}));
        chunks.back()->setBlock(2, 2, 2, BLOCK_STONE);
        chunks.back()->setBlock(2, 3, 2, BLOCK_FLOWER1);
        chunks.back()->display(&scene);
    }
    // Each edit rebuilds meshes, so a material made per mesh or per rebuild would raise the build
    // count above one.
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
    // Build errors are looked for in the printed text, so the capture has to start before the
    // constructor runs.
    testing::internal::CaptureStdout();
    Shader shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.find("SHADER_"), std::string::npos) << output;

    GLint linked = GL_FALSE;
    glGetProgramiv(shader.ID, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    for (const char* uniform :
         {"camMatrix", "model", "camPos", "k", "tex0", "useTexture", "color"}) {
        // The location is -1 also for a uniform that is declared but has no effect on the result,
        // so this checks that each name is really in use.
        EXPECT_NE(glGetUniformLocation(shader.ID, uniform), -1) << uniform;
    }
    GLint attributes = 0;
    glGetProgramiv(shader.ID, GL_ACTIVE_ATTRIBUTES, &attributes);
    EXPECT_EQ(attributes, 2) << "the two packed vectors";
    shader.Delete();
}

} // namespace
