/*
 * Checks how chunk saves and game start-up behave when the disk refuses writes. The fixture mounts
 * a small tmpfs and makes it the working directory, so the relative path saves/ lands there, and
 * each test flips it between read-only and writable. Saves that fail must report EROFS once and
 * leave earlier files as they were.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "RoundContents.h"
#include "SavedFiles.h"
#include "ScratchDir.h"
#include "TinyTmpfs.h"
#include "characters/Player.h"
#include "world/World.h"

namespace {

class ReadOnlyDisk : public testing::Test {
  protected:
    // Declared before disk so that the mount point is made inside it and the mounting child is
    // gone before it is destroyed.
    ScratchDir scratch;
    TinyTmpfs disk{16 * Chunk::VOLUME};

    void SetUp() override {
        if (!disk.failure().empty()) {
            GTEST_SKIP() << "cannot mount a tmpfs here, neither as root nor in a user namespace ("
                         << disk.failure() << ")";
        }
        ASSERT_TRUE(disk.enter());
    }
};

} // namespace

TEST_F(ReadOnlyDisk, SavesFailWithOneLineEachAndWorkOnceWritable) {
    // Before any save: saves/ itself cannot be made.
    ASSERT_TRUE(disk.setReadOnly(true));
    const SaveResult noDirectory = saveRound(0, 1);
    expectOneFailureLine(noDirectory, 0, EROFS);
    EXPECT_NE(noDirectory.err.find("cannot create directory saves"), std::string::npos)
        << noDirectory.err;

    ASSERT_TRUE(disk.setReadOnly(false));
    ASSERT_TRUE(saveRound(0, 1).saved);
    ASSERT_TRUE(saveRound(1, 1).saved);

    ASSERT_TRUE(disk.setReadOnly(true));
    expectOneFailureLine(saveRound(0, 2), 0, EROFS);
    expectOneFailureLine(saveRound(2, 2), 2, EROFS);
    // The refused save of round 2 left round 1 whole, and the listing shows no temporary file
    // beside it.
    EXPECT_EQ(readBytes(chunkFileName(0)), roundContents(0, 1));
    EXPECT_EQ(savesListing(), (std::vector<std::string>{chunkFileName(0), chunkFileName(1)}));

    ASSERT_TRUE(disk.setReadOnly(false));
    // Chunk 1 is not saved again: its round 1 file makes up the three that the helper expects.
    expectSavesRecover({0, 2}, 2);
}

// A world on a read-only disk starts as any other: nothing to clear is not a failure, even where
// nothing could be removed.
TEST_F(ReadOnlyDisk, StartingOnAReadOnlyDiskSaysOnlyWhatFails) {
    ASSERT_TRUE(disk.setReadOnly(true));
    // The inner scope destroys both objects before the text is read, so whatever their destructors
    // print is compared too.
    testing::internal::CaptureStderr();
    {
        World world;
        Player player(800, 600, glm::vec3(0, 100, 2));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "playerdata.txt not found, using defaults\n"
              "Failed to open playerdata.txt for writing\n");
    ASSERT_TRUE(disk.setReadOnly(false));
}
