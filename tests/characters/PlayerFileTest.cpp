#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BlockWorld.h"
#include "characters/Player.h"

namespace fs = std::filesystem;

namespace {

const glm::vec3 START(0, 100, 2);

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

class PlayerFile : public testing::Test {
  protected:
    BlockWorld blocks;
};

TEST_F(PlayerFile, MissingOrUnreadableFileSaysSoAndKeepsTheDefaults) {
    for (bool directoryInTheWay : {false, true}) {
        SCOPED_TRACE(directoryInTheWay ? "directory" : "missing");
        BlockWorld scratch;
        if (directoryInTheWay) {
            fs::create_directory("playerdata.txt"); // opens, but every read fails
        }
        StreamCapture err(std::cerr);
        Player player(800, 600, START);
        EXPECT_EQ(err.text(), "playerdata.txt not found, using defaults\n");
        EXPECT_EQ(player.position, START);
        EXPECT_EQ(player.selectedBlock, BLOCK_AIR);
        EXPECT_TRUE(player.canFly);
        if (directoryInTheWay) {
            fs::remove("playerdata.txt");
        }
    }
}

TEST_F(PlayerFile, SavedStateComesBackAfterARestart) {
    {
        Player player(800, 600, START);
        player.position = glm::vec3(10.5f, 70, -3);
        player.selectedBlock = BLOCK_BRICK1;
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
    player.update(0.0f, blocks.world);
    EXPECT_FLOAT_EQ(player.Position.x, 10.5f);
    EXPECT_FLOAT_EQ(player.Position.y, 71.6f);
    EXPECT_FLOAT_EQ(player.Position.z, -3.0f);
}

TEST_F(PlayerFile, CoordinatesAreSavedWithSixSignificantDigits) {
    {
        Player player(800, 600, START);
        player.position = glm::vec3(1234.567f, 64.5f, 1500000.0f);
    }
    EXPECT_EQ(readFile("playerdata.txt"), "1234.57 64.5 1.5e+06\n0\n");
    Player player(800, 600, START);
    EXPECT_EQ(player.position, glm::vec3(1234.57f, 64.5f, 1500000.0f));
}

TEST_F(PlayerFile, ReadingStopsAtTheFirstUnusableValue) {
    const struct {
        const char* name;
        const char* text;
        glm::vec3 position;
        BlockID block;
    } cases[] = {
        {"tabs", "10.5\t70\t-3\t26", {10.5f, 70, -3}, BLOCK_BRICK1},
        {"one line", "10.5 70 -3 26\n", {10.5f, 70, -3}, BLOCK_BRICK1},
        {"trailing garbage", "10.5 70 -3\n26\nbanana 7 7\n", {10.5f, 70, -3}, BLOCK_BRICK1},
        {"carriage returns", "10.5 70 -3\r\n26\r\n", {10.5f, 70, -3}, BLOCK_BRICK1},
        {"plus signs", "+10.5 +70 -3\n+26\n", {10.5f, 70, -3}, BLOCK_BRICK1},
        {"empty", "", START, BLOCK_AIR},
        {"block missing", "10.5 70 -3\n", {10.5f, 70, -3}, BLOCK_AIR},
        {"two values", "10.5 70", {10.5f, 70, 2}, BLOCK_AIR},
        // Everything after an unusable coordinate keeps its default, the block included.
        {"malformed x", "ten 70 -3\n26\n", START, BLOCK_AIR},
        {"half a number", "10.5x 70 -3\n26\n", START, BLOCK_AIR},
        {"two signs", "+-10.5 70 -3\n26\n", START, BLOCK_AIR},
        {"nan", "nan 70 -3\n26\n", START, BLOCK_AIR},
        {"inf", "10.5 -inf -3\n26\n", {10.5f, 100, 2}, BLOCK_AIR},
        {"overflow", "10.5 70 1e999\n26\n", {10.5f, 70, 2}, BLOCK_AIR},
        {"block 300", "10.5 70 -3\n300\n", {10.5f, 70, -3}, BLOCK_MILITARY_BLOCK},
        {"unregistered 200", "10.5 70 -3\n200\n", {10.5f, 70, -3}, BLOCK_AIR},
        {"unregistered 92", "10.5 70 -3\n92\n", {10.5f, 70, -3}, BLOCK_AIR},
        {"negative block", "10.5 70 -3\n-1\n", {10.5f, 70, -3}, BLOCK_AIR},
        {"malformed block", "10.5 70 -3\nstone\n", {10.5f, 70, -3}, BLOCK_AIR},
        {"int overflow", "10.5 70 -3\n99999999999\n", {10.5f, 70, -3}, BLOCK_AIR},
        {"last kind", "10.5 70 -3\n91\n", {10.5f, 70, -3}, BLOCK_MEATBALL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("playerdata.txt", c.text);
        Player player(800, 600, START);
        EXPECT_EQ(player.position, c.position);
        EXPECT_EQ(player.selectedBlock, c.block);
    }
}

TEST_F(PlayerFile, AFailedWriteSaysSoAndLeavesTheOldFile) {
    // Root ignores permissions, so the failures are made with directories in the way.
    const struct {
        const char* name;
        const char* directory;
        bool oldFileKept;
    } cases[] = {
        {"temporary file blocked", "playerdata.txt.tmp", true},
        {"target is a directory", "playerdata.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlockWorld scratch;
        if (c.oldFileKept) {
            writeFile("playerdata.txt", "1 2 3\n4\n");
        }
        fs::create_directory(c.directory);
        StreamCapture err(std::cerr);
        {
            Player player(800, 600, START);
            player.position = glm::vec3(9, 9, 9);
        }
        EXPECT_NE(err.text().find("Failed to open playerdata.txt for writing\n"),
                  std::string::npos);
        if (c.oldFileKept) {
            EXPECT_EQ(readFile("playerdata.txt"), "1 2 3\n4\n");
        } else {
            EXPECT_FALSE(fs::exists("playerdata.txt.tmp"));
        }
    }
}

} // namespace
