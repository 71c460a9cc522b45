#include <gtest/gtest.h>

#include "GlContext.h"
#include "meshing/ChunkUpload.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initHiddenGlContext();
    installChunkUpload(); // as the window does: chunks show and release their meshes
    return RUN_ALL_TESTS();
}
