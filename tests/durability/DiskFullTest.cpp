#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RoundContents.h"
#include "SavedFiles.h"
#include "ScratchDir.h"
#include "TinyTmpfs.h"
#include "characters/Player.h"
#include "world/SaveWriter.h"
#include "world/ShutdownSaves.h"
#include "world/World.h"

namespace {

constexpr std::size_t PAGE = 4096;
// Room for four chunk files; the test fills what its saves leave.
constexpr std::size_t DISK_BYTES = 4 * Chunk::VOLUME;

class FullDisk : public testing::Test {
  protected:
    ScratchDir scratch;
    TinyTmpfs disk{DISK_BYTES};

    void SetUp() override {
        if (!disk.failure().empty()) {
            GTEST_SKIP() << "cannot mount a tmpfs here, neither as root nor in a user namespace ("
                         << disk.failure() << ")";
        }
        ASSERT_TRUE(disk.enter());
    }
};

// Writes pages until the disk is full; returns the descriptor, the file's size in out.
int fillTheDisk(off_t& size) {
    const int fd = open("filler", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::vector<char> page(PAGE, 'x');
    size = 0;
    for (ssize_t n; (n = write(fd, page.data(), page.size())) > 0;) {
        size += n;
    }
    EXPECT_EQ(errno, ENOSPC);
    return fd;
}

} // namespace

TEST_F(FullDisk, FailedSavesKeepTheOldFilesAndLaterSavesWorkAsSpaceAllows) {
    ASSERT_TRUE(saveRound(0, 1).saved);
    ASSERT_TRUE(saveRound(1, 1).saved);
    off_t fillerSize = 0;
    const int filler = fillTheDisk(fillerSize);
    ASSERT_GE(filler, 0);

    // Nothing fits: an overwrite and a first save both fail, each with its own line.
    expectOneFailureLine(saveRound(0, 2), 0, ENOSPC);
    expectOneFailureLine(saveRound(2, 2), 2, ENOSPC);
    EXPECT_EQ(readBytes(chunkFileName(0)), roundContents(0, 1));
    EXPECT_EQ(savesListing(), (std::vector<std::string>{chunkFileName(0), chunkFileName(1)}));

    // Room for one chunk file and a little, not two.
    ASSERT_EQ(ftruncate(filler, fillerSize - off_t(Chunk::VOLUME + 2 * PAGE)), 0);
    EXPECT_TRUE(saveRound(2, 2).saved);
    expectOneFailureLine(saveRound(1, 2), 1, ENOSPC);
    EXPECT_EQ(readBytes(chunkFileName(1)), roundContents(1, 1));
    EXPECT_EQ(readBytes(chunkFileName(2)), roundContents(2, 2));

    close(filler);
    ASSERT_EQ(unlink("filler"), 0);
    expectSavesRecover({0, 1}, 3);
}

namespace {

// Leaves room for one chunk file and a little (two pages), not for two.
int leaveRoomForOneChunk() {
    off_t size = 0;
    const int filler = fillTheDisk(size);
    EXPECT_EQ(ftruncate(filler, size - off_t(Chunk::VOLUME + 2 * PAGE)), 0);
    return filler;
}

std::vector<BlockID> blocksOf(BlockID id) {
    return std::vector<BlockID>(Chunk::VOLUME, id);
}

} // namespace

// The writer writes the files that hold changes first, whatever order they were queued in.
TEST_F(FullDisk, TheWriterSpendsTheLastRoomOnTheChangedFile) {
    const int filler = leaveRoomForOneChunk();
    testing::internal::CaptureStderr();
    SaveWriter writer;
    writer.holdWrites(true);
    writer.put("saves/1_0.chunk", blocksOf(BLOCK_STONE), false);
    writer.put("saves/2_0.chunk", blocksOf(BLOCK_STONE), false);
    writer.put("saves/3_0.chunk", blocksOf(BLOCK_VALVE), true);
    const std::vector<SaveWriter::Failure> failures = writer.finish();
    testing::internal::GetCapturedStderr();
    close(filler);

    EXPECT_EQ(readBytes("saves/3_0.chunk"), blocksOf(BLOCK_VALVE));
    ASSERT_EQ(failures.size(), 2u);
    for (const SaveWriter::Failure& failure : failures) {
        EXPECT_FALSE(failure.holdsChanges) << failure.path;
        EXPECT_EQ(failure.reason, std::strerror(ENOSPC)) << failure.path;
    }
}

// The close on a nearly full disk: the changed chunk and the player file reach it, the unchanged
// chunks do not, and the summary says no edit was lost.
TEST_F(FullDisk, TheCloseSavesTheChangedChunkAndThePlayerFileBeforeTheUnchangedOnes) {
    shutdownSaveFailures() = {};
    testing::internal::CaptureStderr();
    auto world = std::make_unique<World>();
    auto player = std::make_unique<Player>(800, 600, glm::vec3(0, 100, 2));
    // Loaded in an order that puts the changed chunk among the unchanged ones.
    for (int x = 0; x < 9; ++x) {
        auto* chunk = new Chunk(glm::ivec2(x, 0), blocksOf(BLOCK_STONE));
        if (x == 4) {
            chunk->setBlock(1, 2, 3, BLOCK_VALVE);
        }
        ASSERT_TRUE(world->addChunk(chunk, x, 0));
    }
    player->position = glm::vec3(10.5f, 70, -3);
    const int filler = leaveRoomForOneChunk();

    player->saveAtClose(world->writer);
    world.reset();
    player.reset();
    const std::string err = testing::internal::GetCapturedStderr();
    close(filler);

    std::vector<BlockID> edited = blocksOf(BLOCK_STONE);
    edited[1 + 3 * Chunk::SIZE_X + 2 * Chunk::SIZE_X * Chunk::SIZE_Z] = BLOCK_VALVE;
    EXPECT_EQ(readBytes("saves/4_0.chunk"), edited);
    const std::vector<BlockID> playerFile = readBytes("playerdata.txt");
    EXPECT_EQ(std::string(playerFile.begin(), playerFile.end()), "10.5 70 -3\n0\n");
    EXPECT_EQ(savesListing(), (std::vector<std::string>{"saves/4_0.chunk"}));
    EXPECT_EQ(shutdownSaveSummary(shutdownSaveFailures()),
              "8 unchanged chunks could not be saved; the first failure: saves/0_0.chunk: " +
                  std::string(std::strerror(ENOSPC)))
        << err;
    EXPECT_EQ(err.find("Failed to open playerdata.txt"), std::string::npos) << err;
    shutdownSaveFailures() = {};
}
