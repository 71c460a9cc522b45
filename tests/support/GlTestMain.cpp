#include <gtest/gtest.h>

#include "GlContext.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initHiddenGlContext();
    return RUN_ALL_TESTS();
}
