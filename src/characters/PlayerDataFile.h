#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"

// The player's saved state: "x y z\nblock\n", floats in the stream's default (6 significant
// digit) formatting. Main thread only.

constexpr char PLAYER_FILE[] = "./playerdata.txt";
constexpr char PLAYER_FILE_NAME[] = "playerdata.txt"; // as messages name it

// The world holds nothing further out: x and z within this many blocks of the origin, y within
// the range below.
constexpr float PLAYER_MAX_DISTANCE = 1000000.0f;
constexpr float PLAYER_MIN_Y = -1000.0f;
constexpr float PLAYER_MAX_Y = 10000.0f;

bool playerPositionInWorld(const glm::vec3& position);

struct PlayerRecord {
    glm::vec3 position{0.0f};
    BlockID selectedBlock = BLOCK_AIR;
};

// Reads the first four whitespace-separated values of text over record; anything after them is
// ignored. Reading stops at the first missing or unusable value (malformed, a coordinate that is
// not finite, a block id no block kind has): that field and the ones after it stay as they were.
// A block value is taken modulo 256. A position the world cannot hold is refused whole. Returns
// the first problem, naming its line and value, or an empty string when every value was usable.
// Touches no file.
std::string parsePlayerRecord(std::string_view text, PlayerRecord& record);

enum class PlayerFileStatus { Missing, Unreadable, Read };

struct PlayerFileRead {
    PlayerFileStatus status = PlayerFileStatus::Missing;
    // Unreadable: the system's reason; Read: parsePlayerRecord's problem, empty when none.
    std::string detail;
};

// Reads the file at path over record as parsePlayerRecord does. A path that exists but is not a
// regular file (a symbolic link included) counts as unreadable.
PlayerFileRead readPlayerRecord(const std::string& path, PlayerRecord& record);

std::string formatPlayerRecord(const PlayerRecord& record);

// Writes the file durably (world/DurableFile.h), so a failure or a crash part-way leaves the
// previous file whole. Returns false with the system's reason on any failure.
bool writePlayerRecord(const std::string& path, const PlayerRecord& record, std::string& reason);
