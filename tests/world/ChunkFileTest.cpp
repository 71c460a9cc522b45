#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "AirChunk.h"
#include "ScratchDir.h"
#include "world/Chunk.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

std::vector<BlockID> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<BlockID>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Sorted, so listings compare whole.
std::vector<std::string> fileNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

int countLines(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

class ChunkFile : public testing::Test {
  protected:
    ScratchDir scratch;
};

} // namespace

TEST_F(ChunkFile, NamesFollowTheChunkCoordinate) {
    struct Case {
        glm::ivec2 position;
        const char* name;
    };
    for (const Case& c :
         {Case{{0, 0}, "saves/0_0.chunk"}, Case{{-3, 12}, "saves/-3_12.chunk"},
          Case{{-1, -1}, "saves/-1_-1.chunk"}, Case{{120, -7}, "saves/120_-7.chunk"}}) {
        auto chunk = makeFilledChunk(c.position);
        EXPECT_EQ(chunk->getFilename(), c.name);
        chunk->saveOnDestroy = false;
    }
}

TEST_F(ChunkFile, SaveCreatesTheDirectoryAndLoadReproducesEveryBlock) {
    ASSERT_FALSE(fs::exists("saves"));
    std::vector<BlockID> pattern(Chunk::VOLUME);
    for (int i = 0; i < Chunk::VOLUME; ++i) {
        pattern[i] = BlockID((i * 7 + i / 256) % BLOCK_COUNT);
    }
    {
        auto chunk = makeFilledChunk({-1, -1});
        chunk->blocks = pattern;
        EXPECT_TRUE(chunk->save());
        chunk->saveOnDestroy = false;
    }
    ASSERT_TRUE(fs::is_directory("saves"));
    EXPECT_EQ(fs::file_size("saves/-1_-1.chunk"), 32768u);
    EXPECT_EQ(readBytes("saves/-1_-1.chunk"), pattern);

    Chunk reloaded({-1, -1});
    EXPECT_EQ(reloaded.blocks, pattern);
}

TEST_F(ChunkFile, DestroyedChunkIsSavedUnlessTold) {
    makeFilledChunk({2, 3}, BLOCK_STONE).reset();
    EXPECT_EQ(readBytes("saves/2_3.chunk"), std::vector<BlockID>(Chunk::VOLUME, BLOCK_STONE));

    auto dropped = makeFilledChunk({4, 3}, BLOCK_STONE);
    dropped->saveOnDestroy = false;
    dropped.reset();
    EXPECT_FALSE(fs::exists("saves/4_3.chunk"));
}

TEST_F(ChunkFile, ByteOffsetsMapToLocalCoordinates) {
    struct Case {
        int offset;
        int x, y, z;
        BlockID id;
    };
    const Case cases[] = {{0, 0, 0, 0, BLOCK_DIRT},
                          {15, 15, 0, 0, BLOCK_GRASS},
                          {16, 0, 0, 1, BLOCK_METAL},
                          {256, 0, 1, 0, BLOCK_STONE},
                          {32767, 15, 127, 15, BLOCK_LEAVES}};

    std::vector<BlockID> bytes(Chunk::VOLUME, BLOCK_AIR);
    for (const Case& c : cases) {
        bytes[c.offset] = c.id;
    }
    writeBytes("saves/0_0.chunk", bytes);
    auto loaded = std::make_unique<Chunk>(glm::ivec2(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(loaded->getBlock(c.x, c.y, c.z), c.id);
    }
    EXPECT_EQ(std::count(loaded->blocks.begin(), loaded->blocks.end(), BLOCK_AIR),
              Chunk::VOLUME - 5);
    loaded->saveOnDestroy = false;

    auto written = makeFilledChunk({1, 0});
    for (const Case& c : cases) {
        written->setBlock(c.x, c.y, c.z, c.id);
    }
    ASSERT_TRUE(written->save());
    EXPECT_EQ(readBytes("saves/1_0.chunk"), bytes);
    written->saveOnDestroy = false;
}

TEST_F(ChunkFile, OddlySizedFilesLoadWhatTheyHold) {
    std::vector<BlockID> longFile(40000, BLOCK_STONE);
    std::fill(longFile.begin() + Chunk::VOLUME, longFile.end(), BLOCK_DIRT);
    std::vector<BlockID> shortExpected(Chunk::VOLUME, BLOCK_AIR);
    std::fill(shortExpected.begin(), shortExpected.begin() + 100, BLOCK_METAL);

    struct Case {
        const char* name;
        std::vector<BlockID> content;
        std::vector<BlockID> expected;
    };
    const Case cases[] = {
        {"empty", {}, std::vector<BlockID>(Chunk::VOLUME, BLOCK_AIR)},
        {"short", std::vector<BlockID>(100, BLOCK_METAL), shortExpected},
        {"long", longFile, std::vector<BlockID>(Chunk::VOLUME, BLOCK_STONE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("saves/0_0.chunk", c.content);
        testing::internal::CaptureStderr();
        Chunk chunk({0, 0});
        EXPECT_EQ(chunk.blocks, c.expected);
        std::fill(chunk.blocks.begin(), chunk.blocks.end(), BLOCK_GRASS);
        EXPECT_TRUE(chunk.load());
        EXPECT_EQ(chunk.blocks.size(), 32768u);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        chunk.saveOnDestroy = false;
    }
}

TEST_F(ChunkFile, UnknownIdsInAChunkFileReadAsAir) {
    std::mt19937 dice(20240611);
    std::vector<BlockID> bytes(Chunk::VOLUME);
    for (BlockID& b : bytes) {
        b = BlockID(dice() & 0xFF);
    }
    bytes[0] = 255;
    bytes[1] = BLOCK_COUNT;
    bytes[2] = BLOCK_COUNT - 1;
    writeBytes("saves/5_-2.chunk", bytes);

    testing::internal::CaptureStderr();
    auto chunk = std::make_unique<Chunk>(glm::ivec2(5, -2));
    const std::string err = testing::internal::GetCapturedStderr();
    chunk->saveOnDestroy = false;

    for (int i = 0; i < Chunk::VOLUME; ++i) {
        const BlockID expected = bytes[i] < BLOCK_COUNT ? bytes[i] : BlockID(BLOCK_AIR);
        ASSERT_EQ(chunk->blocks[i], expected) << "offset " << i;
    }
    EXPECT_EQ(chunk->blocks[2], BLOCK_COUNT - 1);
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("saves/5_-2.chunk"), std::string::npos) << err;
}

TEST_F(ChunkFile, PlainFileNamedSavesFailsTheSaveWithOneLine) {
    std::ofstream("saves") << "not a directory";
    auto chunk = makeFilledChunk({0, 0}, BLOCK_STONE);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chunk->save());
    const std::string err = testing::internal::GetCapturedStderr();
    chunk->saveOnDestroy = false;

    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("saves/0_0.chunk"), std::string::npos) << err;
    const bool namesReason = err.find(std::strerror(EEXIST)) != std::string::npos ||
                             err.find(std::strerror(ENOTDIR)) != std::string::npos;
    EXPECT_TRUE(namesReason) << err;
    EXPECT_TRUE(fs::is_regular_file("saves"));
}

struct SaveOutcome {
    bool saved;
    std::string err;
};

// Root ignores permissions, so as root the save runs in a child process that first becomes an
// ordinary user and hands back what it printed.
SaveOutcome saveAsOrdinaryUser(const Chunk& chunk) {
    if (geteuid() != 0) {
        testing::internal::CaptureStderr();
        const bool saved = chunk.save();
        return {saved, testing::internal::GetCapturedStderr()};
    }
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t NOBODY = 65534;
        dup2(fds[1], STDERR_FILENO);
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) {
            std::_Exit(2);
        }
        std::_Exit(chunk.save() ? 1 : 0);
    }
    close(fds[1]);
    std::string err;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        ADD_FAILURE() << "the child could not become an ordinary user, status " << status;
    }
    return {WIFEXITED(status) && WEXITSTATUS(status) == 1, err};
}

TEST_F(ChunkFile, ReadOnlySavesDirectoryFailsTheSaveAndKeepsThePreviousFile) {
    const std::vector<BlockID> previous(Chunk::VOLUME, BLOCK_STONE);
    auto chunk = makeFilledChunk({0, 0}, BLOCK_STONE);
    chunk->saveOnDestroy = false;
    ASSERT_TRUE(chunk->save());
    std::fill(chunk->blocks.begin(), chunk->blocks.end(), BLOCK_DIRT);

    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    // The ordinary user must reach saves/ to be refused there.
    fs::permissions(".", readAndEnter, fs::perm_options::add);
    fs::permissions("saves", readAndEnter);
    const SaveOutcome readOnly = saveAsOrdinaryUser(*chunk);
    EXPECT_FALSE(readOnly.saved);
    EXPECT_EQ(countLines(readOnly.err), 1) << readOnly.err;
    EXPECT_NE(readOnly.err.find("saves/0_0.chunk"), std::string::npos) << readOnly.err;
    EXPECT_NE(readOnly.err.find(std::strerror(EACCES)), std::string::npos) << readOnly.err;
    EXPECT_EQ(readBytes("saves/0_0.chunk"), previous);
    EXPECT_EQ(fileNames("saves"), std::vector<std::string>{"0_0.chunk"});

    fs::permissions("saves", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(chunk->save());
    EXPECT_EQ(readBytes("saves/0_0.chunk"), chunk->blocks);
}

// A write cut short (here by a file-size limit, which binds root too) used to leave a truncated
// file where the good one was.
TEST_F(ChunkFile, FailedWriteLeavesThePreviousFileWhole) {
    auto chunk = makeFilledChunk({0, 0}, BLOCK_STONE);
    ASSERT_TRUE(chunk->save());
    std::fill(chunk->blocks.begin(), chunk->blocks.end(), BLOCK_DIRT);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 1000;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    testing::internal::CaptureStderr();
    const bool ok = chunk->save();
    const std::string err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    chunk->saveOnDestroy = false;

    EXPECT_FALSE(ok);
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("saves/0_0.chunk"), std::string::npos) << err;
    EXPECT_NE(err.find(std::strerror(EFBIG)), std::string::npos) << err;
    EXPECT_EQ(readBytes("saves/0_0.chunk"), std::vector<BlockID>(Chunk::VOLUME, BLOCK_STONE));
    EXPECT_EQ(fileNames("saves"), std::vector<std::string>{"0_0.chunk"});
}

// A save cut short by a kill leaves its temporary file beside the good one; the next start clears
// it, and only it.
TEST_F(ChunkFile, StaleTemporariesAreRemovedWhenTheWorldStarts) {
    const std::vector<BlockID> good(Chunk::VOLUME, BLOCK_STONE);
    writeBytes("saves/0_0.chunk", good);
    writeBytes("saves/0_0.chunk.tmp", std::vector<BlockID>(1000, BLOCK_DIRT));
    writeBytes("saves/-3_12.chunk.tmp", {}); // a first save of its chunk, cut short
    writeBytes("saves/notes.tmp", {1, 2, 3});
    fs::create_directory("saves/odd.chunk.tmp");

    testing::internal::CaptureStderr();
    { World world; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fileNames("saves"),
              (std::vector<std::string>{"0_0.chunk", "notes.tmp", "odd.chunk.tmp"}));
    Chunk reloaded({0, 0});
    reloaded.saveOnDestroy = false;
    EXPECT_EQ(reloaded.blocks, good);
}

TEST_F(ChunkFile, NewWorldStartsQuietlyWithoutASavesDirectory) {
    testing::internal::CaptureStderr();
    { World world; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists("saves"));
}
