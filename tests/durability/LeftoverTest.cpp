/*
 * Puts links, directories, a FIFO and half-written files where a save keeps its temporary, then
 * starts the game or saves and checks that the name is cleared and the file outside is unchanged.
 * The first two tests cross a table of leftovers with the game's two kinds of save file; one
 * clears at start-up, the other during a save. Each case makes its own ScratchDir, calls prepare()
 * and only then plants anything, because all paths are relative. The last two tests cover other
 * names in saves/ and save files that are links themselves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "characters/Player.h"
#include "characters/PlayerDataFile.h"
#include "world/Chunk.h"
#include "world/SaveWriter.h"
#include "world/World.h"

namespace fs = std::filesystem;

// Whatever stands at a save's temporary name, left by a killed game or put there by someone
// else, is never written through: a link is not followed, a directory or a FIFO does not block
// the save, and nothing outside the game's files is created or changed.

namespace {

const glm::vec3 START(0, 100, 2);
const char* const VICTIM = "outside/victim";
// prepare() never creates this file, so if it exists after a case, something was written through
// the dangling link.
const char* const NOT_THERE = "outside/created";
const std::string VICTIM_TEXT = "not the game's\n";

// A missing file reads as an empty string, so comparing it with the expected text fails just as
// wrong contents would.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat because stat follows links: a dangling link still in place would make stat fail and
// pass for an empty name.
bool nothingAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0;
}

enum class Leftover { Link, DanglingLink, EmptyDirectory, FullDirectory, Fifo, HalfWritten };

struct LeftoverCase {
    const char* name;
    Leftover kind;
};

const LeftoverCase LEFTOVERS[] = {
    {"link to a file elsewhere", Leftover::Link},
    {"dangling link", Leftover::DanglingLink},
    {"empty directory", Leftover::EmptyDirectory},
    {"directory with a file in it", Leftover::FullDirectory},
    {"FIFO", Leftover::Fifo},
    {"half-written save", Leftover::HalfWritten},
};

// The parent directory must already exist. A failed assertion here returns from plant() only; the
// calling test goes on.
void plant(Leftover kind, const std::string& path) {
    switch (kind) {
    case Leftover::Link:
        // The target has to be absolute: a relative one is resolved from the link's own directory,
        // so a link in saves/ would point to saves/outside/victim.
        fs::create_symlink(fs::absolute(VICTIM), path);
        break;
    case Leftover::DanglingLink:
        fs::create_symlink(fs::absolute(NOT_THERE), path);
        break;
    case Leftover::EmptyDirectory:
        fs::create_directory(path);
        break;
    case Leftover::FullDirectory:
        fs::create_directory(path);
        writeFile(path + "/note", "mine");
        break;
    case Leftover::Fifo:
        // Opening a FIFO for writing normally blocks until a reader comes, and there is none here,
        // so a save that simply opened it would hang.
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    case Leftover::HalfWritten:
        writeFile(path, "half");
        break;
    }
}

// The leftover is gone from the name, a full directory kept whole beside it; nothing outside
// changed.
void expectCleared(Leftover kind, const std::string& temporary, const std::string& err) {
    EXPECT_TRUE(nothingAt(temporary)) << temporary << " is still there";
    // Only the full directory holds something worth keeping, so it alone must leave a .damaged
    // entry and a message; an empty directory just disappears.
    if (kind == Leftover::FullDirectory) {
        EXPECT_EQ(readFile(temporary + ".damaged/note"), "mine");
        EXPECT_NE(err.find(temporary + " is a directory that is not empty; it is moved aside as " +
                           temporary + ".damaged\n"),
                  std::string::npos)
            << err;
    } else {
        EXPECT_TRUE(nothingAt(temporary + ".damaged"));
    }
    EXPECT_EQ(readFile(VICTIM), VICTIM_TEXT);
    EXPECT_TRUE(nothingAt(NOT_THERE));
}

// A save file of the game with the start-up that clears its temporary's name.
struct SaveTarget {
    const char* name;
    std::string file;
    // The shared_ptr<void> lets one table hold both World and Player; make_shared stores the
    // matching deleter, so the right destructor still runs.
    std::function<std::shared_ptr<void>()> startGame;
    std::vector<std::uint8_t> bytes;
};

std::vector<SaveTarget> targets() {
    // Differs from the "0 100 2" and "0" that a new player at START saves, so the defaults cannot
    // pass for this text.
    const std::string playerText = "1 2 3\n4\n";
    return {
        {"chunk file", "saves/0_0.chunk", [] { return std::make_shared<World>(); },
         std::vector<std::uint8_t>(Chunk::VOLUME, BLOCK_STONE)},
        {"player file", PLAYER_FILE, [] { return std::make_shared<Player>(800, 600, START); },
         std::vector<std::uint8_t>(playerText.begin(), playerText.end())},
    };
}

// The way every save goes during play and at the close.
void expectSaveWorks(const SaveTarget& target) {
    SaveWriter writer;
    writer.put(target.file, target.bytes);
    // finish() comes before the file is read, and an empty list of failures means the queued save
    // was written.
    EXPECT_TRUE(writer.finish().empty());
    // symlink_status looks at the name itself; is_regular_file on the plain path would also accept
    // a link to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target.file)));
    const std::string text = readFile(target.file);
    EXPECT_EQ(std::vector<std::uint8_t>(text.begin(), text.end()), target.bytes);
}

class Leftovers : public testing::Test {
  protected:
    // Called by each test instead of being SetUp(), since the directories must be made anew inside
    // every case's ScratchDir.
    void prepare() {
        fs::create_directories("saves");
        fs::create_directories("outside");
        writeFile(VICTIM, VICTIM_TEXT);
    }
};

} // namespace

TEST_F(Leftovers, AtStartUpEveryTemporaryIsClearedWithoutBeingFollowed) {
    for (const SaveTarget& target : targets()) {
        for (const LeftoverCase& c : LEFTOVERS) {
            SCOPED_TRACE(std::string(target.name) + ", " + c.name);
            ScratchDir scratch;
            prepare();
            const std::string temporary = target.file + ".tmp";
            plant(c.kind, temporary);
            // Captures the start alone, so the message about a full directory must come from the
            // start-up and not from the later save.
            testing::internal::CaptureStderr();
            // Declared after scratch and therefore destroyed before it, while the directory is
            // still there.
            std::shared_ptr<void> game = target.startGame();
            const std::string err = testing::internal::GetCapturedStderr();
            expectCleared(c.kind, temporary, err);
            expectSaveWorks(target);
            // expectCleared() ran before this save, so the outside file is checked once more after
            // it.
            EXPECT_EQ(readFile(VICTIM), VICTIM_TEXT);
        }
    }
}

TEST_F(Leftovers, DuringPlayASaveClearsWhatAppearedAtItsTemporary) {
    for (const SaveTarget& target : targets()) {
        for (const LeftoverCase& c : LEFTOVERS) {
            SCOPED_TRACE(std::string(target.name) + ", " + c.name);
            ScratchDir scratch;
            prepare();
            // Started before the leftover is planted: the start-up clearing is already over, and
            // only the save itself can remove it.
            std::shared_ptr<void> game = target.startGame();
            const std::string temporary = target.file + ".tmp";
            plant(c.kind, temporary);
            testing::internal::CaptureStderr();
            expectSaveWorks(target);
            const std::string err = testing::internal::GetCapturedStderr();
            expectCleared(c.kind, temporary, err);
        }
    }
}

// Other saves/*.tmp names, from older games or anyone else, go at start-up too, links unfollowed.
TEST_F(Leftovers, EveryTemporaryInSavesGoesAtStartUp) {
    ScratchDir scratch;
    prepare();
    fs::create_symlink(fs::absolute(VICTIM), "saves/notes.tmp");
    fs::create_directory("saves/odd.chunk.tmp");
    // Lacks the .tmp ending, so it shows that the clearing spares other files in saves/.
    writeFile("saves/keep.txt", "kept");
    { World world; }
    EXPECT_EQ(readFile(VICTIM), VICTIM_TEXT);
    EXPECT_TRUE(nothingAt("saves/notes.tmp"));
    EXPECT_TRUE(nothingAt("saves/odd.chunk.tmp"));
    EXPECT_EQ(readFile("saves/keep.txt"), "kept");
}

// A save file that is itself a link is kept aside like any file that is not a regular one, and
// the next save makes a file of the game's own instead of writing through the link.
TEST_F(Leftovers, ASaveFileThatIsALinkIsKeptAsideAndNeverWrittenThrough) {
    {
        ScratchDir scratch;
        prepare();
        fs::create_symlink(fs::absolute(VICTIM), "saves/0_0.chunk");
        testing::internal::CaptureStderr();
        auto chunk = std::make_unique<Chunk>(glm::ivec2(0, 0));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "saves/0_0.chunk is a symbolic link, not a chunk file; the original is kept "
                  "as saves/0_0.chunk.damaged\n");
        EXPECT_TRUE(chunk->save());
        chunk->saveOnDestroy = false;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("saves/0_0.chunk")));
        // The kept entry is still a link, so the link itself was moved aside, not a copy of what
        // it points to.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status("saves/0_0.chunk.damaged")));
        EXPECT_EQ(readFile(VICTIM), VICTIM_TEXT);
    }
    {
        ScratchDir scratch;
        prepare();
        // Valid player data on purpose: if the link were followed, the player would start at 10 20
        // 30 instead of START.
        writeFile(VICTIM, "10 20 30\n5\n");
        fs::create_symlink(fs::absolute(VICTIM), "playerdata.txt");
        testing::internal::CaptureStderr();
        {
            Player player(800, 600, START);
            EXPECT_EQ(player.position, START);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Could not read playerdata.txt (it is a symbolic link), using defaults; the "
                  "original is kept as playerdata.txt.damaged\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("playerdata.txt")));
        // Read after the player's scope has ended: the new file holds START and 0, with nothing
        // taken from the linked file's 10 20 30 and 5.
        EXPECT_EQ(readFile("playerdata.txt"), "0 100 2\n0\n");
        EXPECT_EQ(readFile(VICTIM), "10 20 30\n5\n");
    }
}
