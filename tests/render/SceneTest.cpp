#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Mesh.h"
#include "render/Scene.h"

namespace {

// No context here: a mesh that reached GL would crash this program.

class RecordingMesh : public Mesh {
  public:
    RecordingMesh(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    void Draw() override { log.push_back(name); }

  private:
    std::vector<std::string>& log;
    std::string name;
};

class SceneDraw : public testing::Test {
  protected:
    std::vector<std::string> drawFrame() {
        log.clear();
        scene.display();
        return log;
    }

    using Names = std::vector<std::string>;
    // Declared ahead of the meshes, which hold references to it: members are destroyed in reverse
    // order, so the log outlives them.
    std::vector<std::string> log;
    Scene scene;
    RecordingMesh a{log, "A"};
    RecordingMesh b{log, "B"};
    RecordingMesh c{log, "C"};
    RecordingMesh f{log, "F"};
};

} // namespace

TEST(Scene, ConstructorRegistersTheWholeBlockTable) {
    Scene scene;
    EXPECT_TRUE(scene.healthy);
    EXPECT_FALSE(scene.registry.exists(BLOCK_AIR));
    EXPECT_FALSE(scene.registry.exists(BLOCK_COUNT));
    for (int id = BLOCK_DIRT; id <= BLOCK_MEATBALL; ++id) {
        EXPECT_TRUE(scene.registry.exists(static_cast<BlockID>(id))) << id;
    }
}

TEST_F(SceneDraw, InsertionOrderUntilARemovalMovesTheLastIntoTheGap) {
    scene.addMesh(&a);
    scene.addMesh(&b);
    scene.addMesh(&c);
    EXPECT_EQ(drawFrame(), (Names{"A", "B", "C"}));

    // The last entry fills the freed slot: from A, B, C, taking out slot 0 moves C there and
    // leaves C, B.
    scene.removeMesh(&a);
    EXPECT_EQ(drawFrame(), (Names{"C", "B"}));
}

TEST_F(SceneDraw, NullEntriesAreDroppedAndTheirFollowersStillDrawn) {
    scene.addMesh(&a);
    scene.addMesh(nullptr);
    scene.addMesh(&b);
    scene.addMesh(nullptr);
    scene.addFGMesh(nullptr);
    EXPECT_EQ(drawFrame(), (Names{"A", "B"}));
    // The lists are compared after the frame, so nulls must be gone from storage by then, not
    // merely skipped while drawing.
    EXPECT_EQ(scene.meshes, (std::vector<Mesh*>{&a, &b}));
    EXPECT_TRUE(scene.fgMeshes.empty());
}

TEST_F(SceneDraw, ForegroundMeshesComeAfterEveryOrdinaryOne) {
    scene.addFGMesh(&f);
    scene.addMesh(&a);
    scene.addMesh(&b);
    EXPECT_EQ(drawFrame(), (Names{"A", "B", "F"}));
}

TEST_F(SceneDraw, DuplicatesDrawPerEntryAndRemoveOneAtATime) {
    scene.addMesh(&a);
    scene.addMesh(&a);
    EXPECT_EQ(drawFrame(), (Names{"A", "A"}));
    scene.removeMesh(&a);
    EXPECT_EQ(drawFrame(), (Names{"A"}));
}

TEST_F(SceneDraw, RemovingAnUnknownMeshChangesNothing) {
    scene.addMesh(&a);
    scene.addFGMesh(&f);
    scene.removeMesh(&c);
    EXPECT_EQ(drawFrame(), (Names{"A", "F"}));
}

TEST_F(SceneDraw, AMeshInBothListsLeavesOrdinaryFirstThenForeground) {
    scene.addMesh(&a);
    scene.addFGMesh(&a);
    scene.removeMesh(&a);
    EXPECT_TRUE(scene.meshes.empty());
    EXPECT_EQ(scene.fgMeshes, (std::vector<Mesh*>{&a}));
    // One call takes out one entry, so the foreground copy goes only now that the ordinary list no
    // longer holds the mesh.
    scene.removeMesh(&a);
    EXPECT_TRUE(scene.fgMeshes.empty());
}

TEST_F(SceneDraw, AnUnhealthySceneDrawsNothing) {
    scene.addMesh(&a);
    scene.healthy = false;
    EXPECT_TRUE(drawFrame().empty());
}
