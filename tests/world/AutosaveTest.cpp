/*
 * Checks that chunks reach their files under saves/ by autosave, by unloading and by closing the
 * world, and what is reported when they can't. The fixture's tests fill chunks with one block and
 * hand them to a World, then look at the files, the returning chunk or the error text. Writing
 * goes on apart from the calls that ask for it, so the tests wait for the writer or poll before
 * they read. Failures are provoked with a plain file named saves, and the last test covers the
 * wording of the shutdown summary alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AirChunk.h"
#include "ScratchDir.h"
#include "world/Chunk.h"
#include "world/ShutdownSaves.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// Generous: only a hung thread should ever reach it.
constexpr auto PATIENCE = std::chrono::seconds(60);

std::vector<BlockID> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls once a millisecond and gives up after PATIENCE. The condition runs on the calling thread,
// so it may also do work that moves things along.
template <class Condition> bool waitFor(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The world is declared after the scratch directory and so destroyed before it: the chunks it
// saves on closing still land in the scratch directory.
class Autosave : public testing::Test {
  protected:
    ScratchDir scratch;
    std::unique_ptr<World> world = std::make_unique<World>();

    // The world takes over the chunk through release(), so the returned reference is good only
    // while the chunk stays loaded.
    Chunk& add(glm::ivec2 position, BlockID fill) {
        auto chunk = makeFilledChunk(position, fill);
        Chunk& added = *chunk;
        EXPECT_TRUE(world->addChunk(chunk.release(), position.x, position.y));
        return added;
    }
};

} // namespace

TEST_F(Autosave, WritesTheChangedChunksOnlyAndEachChangeOnce) {
    Chunk& edited = add({0, 0}, BLOCK_STONE);
    Chunk& byMachine = add({1, 0}, BLOCK_STONE);
    add({2, 0}, BLOCK_STONE);
    // Filling writes straight into blocks, which does not count as a change, so there is nothing
    // to save yet.
    EXPECT_EQ(world->autosave(), 0);

    edited.updateBlock(3, 4, 5, BLOCK_DIRT);
    byMachine.setBlock(0, 0, 0, BLOCK_WOOD1); // how machines and decorators write
    EXPECT_EQ(world->autosave(), 2);
    // Nothing is left even if the writer is still busy: a change is used up when it is handed
    // over, not when it lands.
    EXPECT_EQ(world->autosave(), 0);
    world->writer.waitIdle();

    std::vector<BlockID> expected(Chunk::VOLUME, BLOCK_STONE);
    expected[edited.index(3, 4, 5)] = BLOCK_DIRT;
    EXPECT_EQ(readBytes("saves/0_0.chunk"), expected);
    EXPECT_EQ(readBytes("saves/1_0.chunk")[0], BLOCK_WOOD1);
    EXPECT_FALSE(fs::exists("saves/2_0.chunk"));

    // Unload and close still write every chunk, changed or not.
    world.reset();
    EXPECT_TRUE(fs::exists("saves/2_0.chunk"));
}

// While saves/ cannot be written, an unloaded chunk's bytes stay with the writer: the failure is
// said at once, the chunk comes back with its latest contents (not regenerated terrain), and the
// save lands by itself once the disk takes writes again.
TEST_F(Autosave, AChunkRequestedBeforeItsSaveLandsComesBackWithItsLatestContents) {
    // A plain file takes the directory's name, so opening anything below saves/ fails with "Not a
    // directory", even for root.
    std::ofstream("saves") << "in the way";
    Chunk& chunk = add({0, 0}, BLOCK_METAL);
    chunk.setBlock(1, 2, 3, BLOCK_VALVE);
    // Copied now, because unloading takes the chunk itself away.
    const std::vector<BlockID> latest = chunk.blocks;

    testing::internal::CaptureStderr();
    world->reupdateChunks(glm::vec3(8.0f + 200.0f, 0.0f, 8.0f)); // far away: unloaded
    ASSERT_EQ(world->getChunk(0, 0), nullptr);
    world->writer.waitIdle();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Could not save saves/0_0.chunk: Not a directory\n");

    world->generateAt(glm::vec3(8.0f, 0.0f, 8.0f));
    // Finished chunks enter the world only through processFinishedChunks, so each poll has to call
    // it.
    ASSERT_TRUE(waitFor([&] {
        world->processFinishedChunks();
        return world->getChunk(0, 0) != nullptr;
    }));
    EXPECT_EQ(world->getChunk(0, 0)->blocks, latest);
    EXPECT_EQ(world->builtFromPendingSaves, 1u);

    fs::remove("saves");
    ASSERT_TRUE(waitFor([] { return fs::exists("saves/0_0.chunk"); }));
    // The file can be visible before its save is done with, so the bytes are read only once
    // nothing is pending.
    ASSERT_TRUE(waitFor([&] { return !world->writer.isPending("saves/0_0.chunk"); }));
    EXPECT_EQ(readBytes("saves/0_0.chunk"), latest);
}

TEST_F(Autosave, SavesThatStillFailAtCloseAreCountedForTheExitStatus) {
    // The tally outlives any one world, so it is cleared here and again at the end to keep tests
    // apart.
    shutdownSaveFailures() = {};
    add({-1, 0}, BLOCK_METAL);
    add({0, 0}, BLOCK_METAL).setBlock(1, 2, 3, BLOCK_STONE);
    std::ofstream("saves") << "in the way";

    testing::internal::CaptureStderr();
    world.reset();
    const std::string err = testing::internal::GetCapturedStderr();
    // Each once, though the close tries each file twice.
    EXPECT_EQ(err, "Could not save saves/0_0.chunk: Not a directory\n"
                   "Could not save saves/-1_0.chunk: Not a directory\n");
    // The changed chunk is the work lost, and the first failure named.
    EXPECT_EQ(shutdownSaveSummary(shutdownSaveFailures()),
              "1 changed chunk could not be saved (your last edits in it are lost), nor 1 "
              "unchanged one; the first failure: saves/0_0.chunk: Not a directory");
    shutdownSaveFailures() = {};
}

// The first count above zero leads the sentence and the rest follow as "nor": 0 changed, 2
// unchanged and the player file start with "2 unchanged chunks".
TEST(ShutdownSummary, CountsTheChangedChunksApartFromTheUnchangedOnes) {
    const struct {
        int changed, unchanged;
        bool playerFile;
        const char* start; // before "; the first failure: f: r"
    } cases[] = {
        {1, 55, false,
         "1 changed chunk could not be saved (your last edits in it are lost), nor 55 unchanged "
         "ones"},
        {3, 0, true,
         "3 changed chunks could not be saved (your last edits in them are lost), nor the "
         "player file"},
        {0, 1, false, "1 unchanged chunk could not be saved"},
        {0, 2, true, "2 unchanged chunks could not be saved, nor the player file"},
        {0, 0, true, "The player file could not be saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ShutdownSaveFailures failures;
        failures.changedChunks = c.changed;
        failures.unchangedChunks = c.unchanged;
        if (c.playerFile) {
            failures.otherFiles.push_back("playerdata.txt");
        }
        failures.first = "f: r";
        EXPECT_EQ(shutdownSaveSummary(failures),
                  std::string(c.start) + "; the first failure: f: r");
    }
    // With no failures the summary is empty, without even the "first failure" part.
    EXPECT_EQ(shutdownSaveSummary(ShutdownSaveFailures{}), "");
}
