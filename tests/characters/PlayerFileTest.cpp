/*
 * Checks how a Player's state survives a restart: constructing a Player reads playerdata.txt from
 * the current directory, and destroying it writes the file back. Tests put a Player in its own
 * block when the save has to happen before the next check. Trouble with the file shows in two
 * places, the text caught from std::cerr and the file kept as playerdata.txt.damaged. The
 * BlockWorld declared ahead of a Player supplies the scratch directory, so it has to outlive that
 * Player's closing save.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BlockWorld.h"
#include "OrdinaryUser.h"
#include "characters/Player.h"

namespace fs = std::filesystem;

namespace {

// The axes have different defaults, so a half-read file shows which ones were taken: "10.5 70"
// gives (10.5, 70, 2), with only z left from here.
const glm::vec3 START(0, 100, 2);

// A file that can't be opened gives an empty string, not an error, so comparing with non-empty
// text fails for a missing file too.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before a Player opens it.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

class PlayerFile : public testing::Test {
  protected:
    BlockWorld blocks;
};

TEST_F(PlayerFile, MissingFileSaysSoAndKeepsTheDefaults) {
    StreamCapture err(std::cerr);
    Player player(800, 600, START);
    EXPECT_EQ(err.text(), "playerdata.txt not found, using defaults\n");
    EXPECT_EQ(player.position, START);
    EXPECT_EQ(player.selectedBlock, BLOCK_AIR);
    EXPECT_TRUE(player.canFly);
}

// An unreadable file used to be called missing and then replaced by the defaults at close.
TEST_F(PlayerFile, UnreadableFileSaysWhyAndIsMovedAsideBeforeANewOneIsWritten) {
    fs::create_directory("playerdata.txt");
    writeFile("playerdata.txt/inside", "kept");
    {
        // The closing brace destroys the Player and so writes the new playerdata.txt. The
        // directory must have been moved away by then, since a file can't be put in its place.
        StreamCapture err(std::cerr);
        Player player(800, 600, START);
        EXPECT_EQ(err.text(), "Could not read playerdata.txt (it is a directory), using defaults; "
                              "the original is kept as playerdata.txt.damaged\n");
        EXPECT_EQ(player.position, START);
    }
    EXPECT_EQ(readFile("playerdata.txt.damaged/inside"), "kept");
    EXPECT_EQ(readFile("playerdata.txt"), "0 100 2\n0\n");

    // No read permission (root reads anything, so the player is made by an ordinary user).
    writeFile("playerdata.txt", "10.5 70 -3\n26\n");
    fs::permissions("playerdata.txt", fs::perms::none);
    // Moving the file aside is a rename, which needs write access to the directory and not to the
    // file, so the ordinary user needs access here first.
    openToOrdinaryUsers(".");
    int result = 0;
    const std::string err = runAsOrdinaryUser(
        [] {
            Player player(800, 600, START);
            return player.position == START ? 0 : 1;
        },
        result);
    EXPECT_EQ(result, 0);
    // The directory from the first half already holds the name playerdata.txt.damaged, so this
    // file gets the further suffix .1 and neither is overwritten.
    EXPECT_EQ(err, "Could not read playerdata.txt (Permission denied), using defaults; the "
                   "original is kept as playerdata.txt.damaged.1\n");
    // A rename keeps the file's mode, so reading has to be allowed again before the text can be
    // compared.
    fs::permissions("playerdata.txt.damaged.1", fs::perms::owner_read);
    EXPECT_EQ(readFile("playerdata.txt.damaged.1"), "10.5 70 -3\n26\n");
}

TEST_F(PlayerFile, SavedStateComesBackAfterARestart) {
    {
        Player player(800, 600, START);
        player.position = glm::vec3(10.5f, 70, -3);
        player.selectedBlock = BLOCK_BRICK1;
        // This and selectedCBlock are moved off their starting values, so that the second Player
        // can show that neither is carried over.
        player.canFly = false;
        player.selectedCBlock = BLOCK_VALVE;
    }
    EXPECT_EQ(readFile("playerdata.txt"), "10.5 70 -3\n26\n");
    EXPECT_FALSE(fs::exists("playerdata.txt.tmp"));

    StreamCapture err(std::cerr);
    Player player(800, 600, START);
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(player.position, glm::vec3(10.5f, 70, -3));
    EXPECT_EQ(player.selectedBlock, BLOCK_BRICK1);
    EXPECT_TRUE(player.canFly); // modes are not saved
    EXPECT_EQ(player.selectedCBlock, BLOCK_AIR);

    // The eye stays at the start until the first frame puts it above the restored feet.
    EXPECT_EQ(player.Position, START);
    // A frame of zero length moves nothing but still places the eye 1.6 above the feet: 70 + 1.6 =
    // 71.6.
    player.update(0.0f, blocks.world);
    EXPECT_FLOAT_EQ(player.Position.x, 10.5f);
    EXPECT_FLOAT_EQ(player.Position.y, 71.6f);
    EXPECT_FLOAT_EQ(player.Position.z, -3.0f);
}

TEST_F(PlayerFile, CoordinatesAreSavedWithSixSignificantDigits) {
    {
        Player player(800, 600, START);
        // 1234.567 is rounded to 1234.57, 64.5 is short enough already, and the small z is written
        // in exponent form, which the reader has to accept back.
        player.position = glm::vec3(1234.567f, 64.5f, 0.0000125f);
    }
    EXPECT_EQ(readFile("playerdata.txt"), "1234.57 64.5 1.25e-05\n0\n");
    Player player(800, 600, START);
    EXPECT_EQ(player.position, glm::vec3(1234.57f, 64.5f, 0.0000125f));
}

// Each unusable value is named with its line, and the file is kept before the game writes a new
// one; a usable file says nothing and leaves no copy.
TEST_F(PlayerFile, ReadingStopsAtTheFirstUnusableValueAndKeepsTheFile) {
    const struct {
        const char* name;
        const char* text;
        glm::vec3 position;
        BlockID block;
        const char* problem; // "" for a usable file
    } cases[] = {
        {"tabs", "10.5\t70\t-3\t26", {10.5f, 70, -3}, BLOCK_BRICK1, ""},
        {"one line", "10.5 70 -3 26\n", {10.5f, 70, -3}, BLOCK_BRICK1, ""},
        {"trailing garbage", "10.5 70 -3\n26\nbanana 7 7\n", {10.5f, 70, -3}, BLOCK_BRICK1, ""},
        {"carriage returns", "10.5 70 -3\r\n26\r\n", {10.5f, 70, -3}, BLOCK_BRICK1, ""},
        {"plus signs", "+10.5 +70 -3\n+26\n", {10.5f, 70, -3}, BLOCK_BRICK1, ""},
        {"empty hand", "10.5 70 -3\n0\n", {10.5f, 70, -3}, BLOCK_AIR, ""},
        {"block 300", "10.5 70 -3\n300\n", {10.5f, 70, -3}, BLOCK_MILITARY_BLOCK, ""},
        {"last kind", "10.5 70 -3\n91\n", {10.5f, 70, -3}, BLOCK_MEATBALL, ""},
        {"empty", "", START, BLOCK_AIR, "line 1: the file ends before the x coordinate"},
        {"block missing",
         "10.5 70 -3\n",
         {10.5f, 70, -3},
         BLOCK_AIR,
         "line 2: the file ends before the block id"},
        {"two values",
         "10.5 70",
         {10.5f, 70, 2},
         BLOCK_AIR,
         "line 1: the file ends before the z coordinate"},
        // Everything after an unusable coordinate keeps its default, the block included.
        {"malformed x", "ten 70 -3\n26\n", START, BLOCK_AIR,
         "line 1: \"ten\" is not a usable coordinate"},
        {"half a number", "10.5x 70 -3\n26\n", START, BLOCK_AIR,
         "line 1: \"10.5x\" is not a usable coordinate"},
        {"two signs", "+-10.5 70 -3\n26\n", START, BLOCK_AIR,
         "line 1: \"+-10.5\" is not a usable coordinate"},
        {"nan", "nan 70 -3\n26\n", START, BLOCK_AIR, "line 1: \"nan\" is not a usable coordinate"},
        {"inf",
         "10.5 -inf -3\n26\n",
         {10.5f, 100, 2},
         BLOCK_AIR,
         "line 1: \"-inf\" is not a usable coordinate"},
        {"overflow",
         "10.5\n70\n1e999\n26\n",
         {10.5f, 70, 2},
         BLOCK_AIR,
         "line 3: \"1e999\" is not a usable coordinate"},
        {"unregistered 200",
         "10.5 70 -3\n200\n",
         {10.5f, 70, -3},
         BLOCK_AIR,
         "line 2: \"200\" names no block kind"},
        {"unregistered 92",
         "10.5 70 -3\n92\n",
         {10.5f, 70, -3},
         BLOCK_AIR,
         "line 2: \"92\" names no block kind"},
        {"negative block",
         "10.5 70 -3\n-1\n",
         {10.5f, 70, -3},
         BLOCK_AIR,
         "line 2: \"-1\" names no block kind"},
        {"malformed block",
         "10.5 70 -3\nstone\n",
         {10.5f, 70, -3},
         BLOCK_AIR,
         "line 2: \"stone\" is not a block id"},
        {"int overflow",
         "10.5 70 -3\n99999999999\n",
         {10.5f, 70, -3},
         BLOCK_AIR,
         "line 2: \"99999999999\" is not a block id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so no .damaged file from the case before forces a
        // numbered suffix. Declared before the Player, it is destroyed after the Player's save.
        BlockWorld scratch;
        writeFile("playerdata.txt", c.text);
        StreamCapture err(std::cerr);
        Player player(800, 600, START);
        EXPECT_EQ(player.position, c.position);
        EXPECT_EQ(player.selectedBlock, c.block);
        // Checked while the Player is still alive: the file is moved aside during construction,
        // not at the closing save.
        if (*c.problem == '\0') {
            EXPECT_EQ(err.text(), "");
            EXPECT_FALSE(fs::exists("playerdata.txt.damaged"));
            continue;
        }
        EXPECT_EQ(err.text(), std::string("playerdata.txt ") + c.problem +
                                  "; the original is kept as playerdata.txt.damaged\n");
        EXPECT_EQ(readFile("playerdata.txt.damaged"), c.text);
    }
}

// A huge word used to come back whole in the message: a line of a megabyte on standard error.
TEST_F(PlayerFile, AHugeWordIsQuotedShort) {
    writeFile("playerdata.txt", std::string(5'000'000, '7') + "x 70 -3\n26\n");
    StreamCapture err(std::cerr);
    Player player(800, 600, START);
    EXPECT_EQ(err.text(), "playerdata.txt line 1: \"" + std::string(60, '7') +
                              "…\" is not a usable coordinate; the original is kept as "
                              "playerdata.txt.damaged\n");
}

// A far position used to leave the player in an empty sky and name chunk files by huge numbers.
TEST_F(PlayerFile, PositionsTheWorldCannotHoldAreRefused) {
    // The limits themselves are accepted and the next whole number is refused: y = 10000 against
    // 10001, y = -1000 against -1001, and 1000000 against 1000001 for x and z.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"1e30 64 1e30\n26\n", true},  {"1000001 64 0\n26\n", true},
        {"0 64 -1000001\n26\n", true}, {"0 -1001 0\n26\n", true},
        {"0 10001 0\n26\n", true},     {"-1000000 -1000 1000000\n26\n", false},
        {"12 10000 -5\n26\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BlockWorld scratch;
        writeFile("playerdata.txt", c.text);
        StreamCapture err(std::cerr);
        Player player(800, 600, START);
        EXPECT_EQ(player.selectedBlock, BLOCK_BRICK1);
        EXPECT_EQ(player.position == START, c.refused);
        EXPECT_EQ(
            err.text().find("lies outside the world (x and z within 1000000 of the "
                            "origin, y within -1000 ... 10000); the start position is used") !=
                std::string::npos,
            c.refused)
            << err.text();
        EXPECT_EQ(fs::exists("playerdata.txt.damaged"), c.refused);
    }
}

TEST_F(PlayerFile, AFailedWriteSaysSoAndLeavesTheOldFile) {
    // Root ignores permissions: the failures are a file-size limit, which binds root too, and a
    // directory in the way of the rename.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const struct {
        const char* name;
        bool sizeLimit;
        bool oldFileKept;
    } cases[] = {
        {"write cut short", true, true},
        {"target is a directory", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlockWorld scratch;
        if (c.oldFileKept) {
            writeFile("playerdata.txt", "1 2 3\n4\n");
        }
        StreamCapture err(std::cerr);
        {
            Player player(800, 600, START);
            player.position = glm::vec3(9, 9, 9);
            if (c.sizeLimit) {
                rlimit tight = saved;
                // Only the soft limit drops, so it can be raised again without privileges. Four
                // bytes are too few for the position line "9 9 9", which takes six with its line
                // break.
                tight.rlim_cur = 4;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
            } else {
                // Created after the constructor has looked for the file, so that the save is the
                // first to meet it.
                fs::create_directory("playerdata.txt");
            }
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        // Searched for, not compared whole: in the directory case the constructor has already
        // printed its not-found message into the same capture.
        EXPECT_NE(err.text().find("Failed to open playerdata.txt for writing\n"),
                  std::string::npos);
        if (c.oldFileKept) {
            EXPECT_EQ(readFile("playerdata.txt"), "1 2 3\n4\n");
        }
        EXPECT_FALSE(fs::exists("playerdata.txt.tmp"));
    }
    // The handler belongs to the whole process, so later tests would inherit the ignored signal.
    std::signal(SIGXFSZ, previousHandler);
}

} // namespace
