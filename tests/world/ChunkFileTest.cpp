/*
 * Checks how a chunk gets to and from disk, using real files under the relative path saves/ and
 * comparing raw bytes. Building a Chunk loads its file, save() writes it, and the destructor saves
 * too unless saveOnDestroy is cleared, so tests clear that flag where a late write would be
 * unwanted. Other tests first spoil the file, the directory, the permissions or a process limit,
 * then check the result, the captured stderr text and what is left on disk. Two tests at the end
 * start a World to check how it treats leftovers in saves/.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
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
#include "OrdinaryUser.h"
#include "ScratchDir.h"
#include "world/Chunk.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, so a comparison with expected blocks fails
// instead of throwing.
std::vector<BlockID> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent directories first because an ofstream does not, and replaces a file that
// already exists. The element count is passed as the byte count, which holds because a BlockID
// takes one byte.
void writeBytes(const std::string& path, const std::vector<BlockID>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Sorted, so listings compare whole.
std::vector<std::string> fileNames(const std::string& dir) {
    std::vector<std::string> names;
    // Lists one level only and throws if the directory does not exist. The iteration order is
    // unspecified.
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts newline characters, so text without a final newline counts one line less. Expecting 1
// therefore also requires the message to end its line.
int countLines(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

class ChunkFile : public testing::Test {
  protected:
    // Outlives the local variables of a test body, so a chunk that saves in its destructor does so
    // while this object still exists.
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
        // Without this the destructor would write a file for a test that only looks at names.
        chunk->saveOnDestroy = false;
    }
}

TEST_F(ChunkFile, SaveCreatesTheDirectoryAndLoadReproducesEveryBlock) {
    // Makes sure that the directory found later was created by save().
    ASSERT_FALSE(fs::exists("saves"));
    std::vector<BlockID> pattern(Chunk::VOLUME);
    for (int i = 0; i < Chunk::VOLUME; ++i) {
        // The i / 256 term shifts the pattern by one per layer: index 0 starts from 0, index 256
        // from 1792 + 1 = 1793. The modulo keeps each id below BLOCK_COUNT, since larger ids would
        // be loaded as air and spoil the comparison.
        pattern[i] = BlockID((i * 7 + i / 256) % BLOCK_COUNT);
    }
    {
        auto chunk = makeFilledChunk({-1, -1});
        chunk->blocks = pattern;
        EXPECT_TRUE(chunk->save());
        // The bytes checked below must come from the explicit save(), not from a second one in the
        // destructor.
        chunk->saveOnDestroy = false;
    }
    ASSERT_TRUE(fs::is_directory("saves"));
    EXPECT_EQ(fs::file_size("saves/-1_-1.chunk"), 32768u);
    EXPECT_EQ(readBytes("saves/-1_-1.chunk"), pattern);

    // The constructor does the loading; there is no separate load call.
    Chunk reloaded({-1, -1});
    EXPECT_EQ(reloaded.blocks, pattern);
}

TEST_F(ChunkFile, DestroyedChunkIsSavedUnlessTold) {
    // Resetting the temporary pointer runs the destructor at once, so the file is complete before
    // the next line reads it.
    makeFilledChunk({2, 3}, BLOCK_STONE).reset();
    EXPECT_EQ(readBytes("saves/2_3.chunk"), std::vector<BlockID>(Chunk::VOLUME, BLOCK_STONE));

    auto dropped = makeFilledChunk({4, 3}, BLOCK_STONE);
    dropped->saveOnDestroy = false;
    dropped.reset();
    EXPECT_FALSE(fs::exists("saves/4_3.chunk"));
}

// Fixes the file layout against literal offsets: offset = x + 16 * z + 256 * y. The last cell
// gives 15 + 16 * 15 + 256 * 127 = 32767. A plain save and load would not notice two axes swapped
// in both directions.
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
    // The five marked cells are not air, so this count shows that no other cell was filled while
    // loading.
    EXPECT_EQ(std::count(loaded->blocks.begin(), loaded->blocks.end(), BLOCK_AIR),
              Chunk::VOLUME - 5);
    loaded->saveOnDestroy = false;

    // The opposite direction: the same cells set through setBlock must save to exactly the bytes
    // built by hand above.
    auto written = makeFilledChunk({1, 0});
    for (const Case& c : cases) {
        written->setBlock(c.x, c.y, c.z, c.id);
    }
    ASSERT_TRUE(written->save());
    EXPECT_EQ(readBytes("saves/1_0.chunk"), bytes);
    written->saveOnDestroy = false;
}

// Damaged chunk files used to be read as air without a word and overwritten at the next save.
// Each is now named in one line and kept aside before anything can write over it; a file that is
// not a regular one is never opened (a FIFO would block the worker) and its chunk is generated.
TEST_F(ChunkFile, DamagedFilesAreReportedAndKeptAside) {
    std::vector<BlockID> longFile(40000, BLOCK_STONE);
    // The 7232 bytes past the chunk volume differ from the rest, so a loader that took its blocks
    // from the wrong end would not give all stone.
    std::fill(longFile.begin() + Chunk::VOLUME, longFile.end(), BLOCK_DIRT);
    std::vector<BlockID> shortExpected(Chunk::VOLUME, BLOCK_AIR);
    // A short file keeps what it has: 100 metal blocks at the start, and air for the 32668 that
    // are not there.
    std::fill(shortExpected.begin(), shortExpected.begin() + 100, BLOCK_METAL);
    const std::vector<BlockID> allAir(Chunk::VOLUME, BLOCK_AIR);
    const std::vector<BlockID> allStone(Chunk::VOLUME, BLOCK_STONE);

    // Decides how the damaged entry is created and, after loading, how the copy set aside is
    // inspected.
    enum class Kind { Bytes, Directory, Fifo, DeviceLink };
    struct Case {
        const char* name;
        Kind kind;
        std::vector<BlockID> content;
        const char* problem;         // after "saves/0_0.chunk"
        std::vector<BlockID> loaded; // empty: generated
    };
    const Case cases[] = {
        {"empty", Kind::Bytes, {}, " is 0 bytes long, not 32768", allAir},
        {"short", Kind::Bytes, std::vector<BlockID>(100, BLOCK_METAL),
         " is 100 bytes long, not 32768", shortExpected},
        {"long", Kind::Bytes, longFile, " is 40000 bytes long, not 32768", allStone},
        {"directory", Kind::Directory, {}, " is a directory, not a chunk file", {}},
        {"fifo", Kind::Fifo, {}, " is a FIFO, not a chunk file", {}},
        // A link is never followed, wherever it points.
        {"symlink to /dev/zero", Kind::DeviceLink, {}, " is a symbolic link, not a chunk file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shadows the fixture's member so that each case starts without files from the one before.
        // It is declared before the chunk and so is destroyed after the chunk has saved.
        ScratchDir scratch;
        // Needed for the FIFO and the link, whose calls do not create parent directories.
        fs::create_directory("saves");
        switch (c.kind) {
        case Kind::Bytes:
            writeBytes("saves/0_0.chunk", c.content);
            break;
        case Kind::Directory:
            fs::create_directory("saves/0_0.chunk");
            // The file inside shows later that the directory was moved with its contents.
            writeBytes("saves/0_0.chunk/inside", {BLOCK_DIRT});
            break;
        case Kind::Fifo:
            ASSERT_EQ(mkfifo("saves/0_0.chunk", 0644), 0);
            break;
        case Kind::DeviceLink:
            fs::create_symlink("/dev/zero", "saves/0_0.chunk");
            break;
        }
        // One earlier copy, so the new one takes the next number.
        writeBytes("saves/0_0.chunk.damaged", {BLOCK_GRASS});

        // Capturing must start before the chunk is built, because the constructor prints the
        // report.
        testing::internal::CaptureStderr();
        auto chunk = std::make_unique<Chunk>(glm::ivec2(0, 0));
        // Compares the whole text, so an extra line fails too. The name ends in .1 because
        // .damaged is already taken.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("saves/0_0.chunk") + c.problem +
                      "; the original is kept as saves/0_0.chunk.damaged.1\n");
        // With the original moved away, its path is free again and the chunk may save there.
        EXPECT_FALSE(chunk->protectFile);
        EXPECT_EQ(readBytes("saves/0_0.chunk.damaged"), std::vector<BlockID>{BLOCK_GRASS});
        if (!c.loaded.empty()) {
            EXPECT_EQ(chunk->blocks, c.loaded);
        } else {
            EXPECT_NE(chunk->blocks, allAir) << "a chunk without a readable file is generated";
        }
        switch (c.kind) {
        case Kind::Bytes:
            EXPECT_EQ(readBytes("saves/0_0.chunk.damaged.1"), c.content);
            break;
        case Kind::Directory:
            EXPECT_EQ(readBytes("saves/0_0.chunk.damaged.1/inside"),
                      std::vector<BlockID>{BLOCK_DIRT});
            break;
        case Kind::Fifo:
            EXPECT_TRUE(fs::is_fifo("saves/0_0.chunk.damaged.1"));
            break;
        case Kind::DeviceLink:
            // Reads the link itself. Opening it would read /dev/zero, which has no end.
            EXPECT_EQ(fs::read_symlink("saves/0_0.chunk.damaged.1"), "/dev/zero");
            break;
        }

        // The next save replaces the chunk file only; the copy keeps the old bytes.
        std::fill(chunk->blocks.begin(), chunk->blocks.end(), BLOCK_LEAVES);
        // Saves through the destructor. For the FIFO, directory and link cases this also shows
        // that a regular file now stands at the old path.
        chunk.reset();
        EXPECT_EQ(readBytes("saves/0_0.chunk"), std::vector<BlockID>(Chunk::VOLUME, BLOCK_LEAVES));
        if (c.kind == Kind::Bytes) {
            EXPECT_EQ(readBytes("saves/0_0.chunk.damaged.1"), c.content);
        }
    }
}

// Root reads anything, so these run as an ordinary user.
TEST_F(ChunkFile, UnreadableFileIsMovedAsideOrElseNeverWrittenOver) {
    const std::vector<BlockID> original(Chunk::VOLUME, BLOCK_METAL);
    writeBytes("saves/0_0.chunk", original);
    // Removes read permission from the owner as well, so loading fails whichever ordinary user
    // owns the file.
    fs::permissions("saves/0_0.chunk", fs::perms::none);
    openToOrdinaryUsers(".");
    // Renaming needs write permission on the directory, not on the file. This is why an unreadable
    // file can still be moved aside.
    openToOrdinaryUsers("saves");
    // The flag is read before the local chunk is destroyed, so the destructor's attempt to save
    // also happens under the ordinary user. The leaf block makes the contents differ from the
    // all-metal original, so a write would show.
    const auto buildAndDrop = [] {
        Chunk chunk({0, 0});
        chunk.setBlock(0, 0, 0, BLOCK_LEAVES);
        return chunk.protectFile ? 1 : 0;
    };
    // Neither 0 nor 1, so a run that reports nothing fails the check.
    int protectedFile = -1;
    std::string err = runAsOrdinaryUser(buildAndDrop, protectedFile);
    EXPECT_EQ(protectedFile, 0);
    EXPECT_EQ(err, "Could not read saves/0_0.chunk: Permission denied; the original is kept as "
                   "saves/0_0.chunk.damaged\n");
    // The test itself may not be running as root, so it needs read permission to compare the
    // bytes.
    fs::permissions("saves/0_0.chunk.damaged", fs::perms::owner_read);
    EXPECT_EQ(readBytes("saves/0_0.chunk.damaged"), original);

    // Where it cannot even be moved, the chunk never writes it.
    writeBytes("saves/0_0.chunk", original);
    fs::permissions("saves/0_0.chunk", fs::perms::none);
    // Others may list and enter saves/ but not change its entries. The file is still found, but it
    // can be neither read nor renamed.
    fs::permissions("saves", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    err = runAsOrdinaryUser(buildAndDrop, protectedFile);
    EXPECT_EQ(protectedFile, 1);
    EXPECT_EQ(err, "Could not read saves/0_0.chunk: Permission denied; it could not be kept "
                   "aside (Permission denied), so the game will not write over it\n");
    fs::permissions("saves/0_0.chunk", fs::perms::owner_read);
    EXPECT_EQ(readBytes("saves/0_0.chunk"), original);
}

TEST_F(ChunkFile, UnknownIdsInAChunkFileReadAsAir) {
    // The fixed seed gives the same bytes on each run, so a failing offset can be reproduced.
    std::mt19937 dice(20240611);
    std::vector<BlockID> bytes(Chunk::VOLUME);
    for (BlockID& b : bytes) {
        b = BlockID(dice() & 0xFF);
    }
    // Sets the edges by hand: the largest byte, the first unknown id and the last known one. The
    // random bytes need not contain them at a known place.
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
    // Many cells hold unknown ids, yet the file is reported once, not once per cell.
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("saves/5_-2.chunk"), std::string::npos) << err;
}

TEST_F(ChunkFile, PlainFileNamedSavesFailsTheSaveWithOneLine) {
    // The temporary stream closes at the end of this statement, so the file is written before the
    // save runs.
    std::ofstream("saves") << "not a directory";
    auto chunk = makeFilledChunk({0, 0}, BLOCK_STONE);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chunk->save());
    const std::string err = testing::internal::GetCapturedStderr();
    chunk->saveOnDestroy = false;

    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("saves/0_0.chunk"), std::string::npos) << err;
    // Either reason is accepted, since the text depends on which step fails: creating a directory
    // over a file, or opening a path through one.
    const bool namesReason = err.find(std::strerror(EEXIST)) != std::string::npos ||
                             err.find(std::strerror(ENOTDIR)) != std::string::npos;
    EXPECT_TRUE(namesReason) << err;
    EXPECT_TRUE(fs::is_regular_file("saves"));
}

struct SaveOutcome {
    bool saved;
    std::string err;
};

// Runs the save under the ordinary user and brings the result back as an int. The starting 0 makes
// a run that reports nothing count as a failed save.
SaveOutcome saveAsOrdinaryUser(const Chunk& chunk) {
    int saved = 0;
    const std::string err = runAsOrdinaryUser([&chunk] { return chunk.save() ? 1 : 0; }, saved);
    return {saved == 1, err};
}

TEST_F(ChunkFile, ReadOnlySavesDirectoryFailsTheSaveAndKeepsThePreviousFile) {
    const std::vector<BlockID> previous(Chunk::VOLUME, BLOCK_STONE);
    auto chunk = makeFilledChunk({0, 0}, BLOCK_STONE);
    chunk->saveOnDestroy = false;
    ASSERT_TRUE(chunk->save());
    // The chunk now differs from its file, so even a complete write would be noticed below.
    std::fill(chunk->blocks.begin(), chunk->blocks.end(), BLOCK_DIRT);

    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    // The ordinary user must reach saves/ to be refused there.
    fs::permissions(".", readAndEnter, fs::perm_options::add);
    // Replaces the permissions instead of adding to them, which takes write access away from the
    // owner too.
    fs::permissions("saves", readAndEnter);
    const SaveOutcome readOnly = saveAsOrdinaryUser(*chunk);
    EXPECT_FALSE(readOnly.saved);
    EXPECT_EQ(countLines(readOnly.err), 1) << readOnly.err;
    EXPECT_NE(readOnly.err.find("saves/0_0.chunk"), std::string::npos) << readOnly.err;
    EXPECT_NE(readOnly.err.find(std::strerror(EACCES)), std::string::npos) << readOnly.err;
    EXPECT_EQ(readBytes("saves/0_0.chunk"), previous);
    // The refused save must not leave a temporary file either.
    EXPECT_EQ(fileNames("saves"), std::vector<std::string>{"0_0.chunk"});

    // Once the directory is writable again the same chunk object saves, so the failure left it
    // usable.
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
    // Well below the 32768 bytes of a chunk, so the write stops partway. Only the soft limit is
    // lowered, because an ordinary process could not raise the hard one again.
    tight.rlim_cur = 1000;
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, so it must
    // be ignored before the limit is lowered.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    testing::internal::CaptureStderr();
    const bool ok = chunk->save();
    const std::string err = testing::internal::GetCapturedStderr();
    // The limit goes back before the signal handler, so the default action cannot strike in
    // between. Both are restored before the checks, which may return early or write output
    // themselves.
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
// every temporary, whatever it is, and nothing else.
TEST_F(ChunkFile, StaleTemporariesAreRemovedWhenTheWorldStarts) {
    const std::vector<BlockID> good(Chunk::VOLUME, BLOCK_STONE);
    writeBytes("saves/0_0.chunk", good);
    writeBytes("saves/0_0.chunk.tmp", std::vector<BlockID>(1000, BLOCK_DIRT));
    writeBytes("saves/-3_12.chunk.tmp", {}); // a first save of its chunk, cut short
    // Not named like a chunk file, so it shows that the .tmp ending alone is enough for removal.
    writeBytes("saves/notes.tmp", {1, 2, 3});
    fs::create_directory("saves/odd.chunk.tmp");

    testing::internal::CaptureStderr();
    { World world; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Also shows that starting and destroying a World wrote no chunk files here.
    EXPECT_EQ(fileNames("saves"), (std::vector<std::string>{"0_0.chunk"}));
    Chunk reloaded({0, 0});
    reloaded.saveOnDestroy = false;
    EXPECT_EQ(reloaded.blocks, good);
}

TEST_F(ChunkFile, NewWorldStartsQuietlyWithoutASavesDirectory) {
    testing::internal::CaptureStderr();
    { World world; }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Looking for stale temporaries must accept that there is no directory, and must not create
    // one.
    EXPECT_FALSE(fs::exists("saves"));
}
