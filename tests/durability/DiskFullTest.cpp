#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "RoundContents.h"
#include "SavedFiles.h"
#include "ScratchDir.h"
#include "TinyTmpfs.h"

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
