#include <gtest/gtest.h>

#include <sys/resource.h>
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

// Root ignores permissions, so there the save is tried in a child process that first becomes an
// ordinary user; the child's exit status tells whether save reported the failure.
[[noreturn]] void saveAsOrdinaryUser(const Chunk& chunk) {
    constexpr uid_t NOBODY = 65534;
    if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
        std::_Exit(2);
    }
    std::_Exit(chunk.save() ? 1 : 0);
}

TEST_F(ChunkFile, ReadOnlySavesDirectoryFailsTheSaveWithOneLine) {
    fs::create_directory("saves");
    fs::permissions("saves", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    auto chunk = makeFilledChunk({0, 0}, BLOCK_STONE);
    chunk->saveOnDestroy = false;
    if (geteuid() == 0) {
        fs::permissions(".",
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::add);
        testing::FLAGS_gtest_death_test_style = "threadsafe";
        EXPECT_EXIT(saveAsOrdinaryUser(*chunk), testing::ExitedWithCode(0),
                    "saves/0_0\\.chunk.*Permission denied");
        EXPECT_TRUE(fs::is_empty("saves"));
        return;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chunk->save());
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("saves/0_0.chunk"), std::string::npos) << err;
    EXPECT_NE(err.find(std::strerror(EACCES)), std::string::npos) << err;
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
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator("saves")) {
        left.push_back(entry.path());
    }
    EXPECT_EQ(left, std::vector<fs::path>{"saves/0_0.chunk"});
}
