#include <gtest/gtest.h>

#include "GlContext.h"
#include "meshing/ChunkUpload.h"
#include "render/CreatureBody.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initHiddenGlContext();
    // As the window does: chunks show and release their meshes, creatures get bodies.
    installChunkUpload();
    installCreatureBodies();
    return RUN_ALL_TESTS();
}
