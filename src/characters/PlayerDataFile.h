#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"

// The player's saved state: "x y z\nblock\n", floats in the stream's default (6 significant
// digit) formatting. Main thread only.

constexpr char PLAYER_FILE[] = "./playerdata.txt";

struct PlayerRecord {
    glm::vec3 position{0.0f};
    BlockID selectedBlock = BLOCK_AIR;
};

// Reads the first four whitespace-separated values over record; anything after them is ignored.
// Reading stops at the first missing or malformed value, or coordinate that is not finite: that
// field and the ones after it stay as they were. A block value is taken modulo 256 and becomes
// BLOCK_AIR when no block kind has that id. Returns false when the file cannot be opened or read.
bool readPlayerRecord(const std::string& path, PlayerRecord& record);

std::string formatPlayerRecord(const PlayerRecord& record);

// Writes a temporary sibling, flushes it to disk and renames it over path, so a failure or a
// crash part-way leaves the previous file whole. Returns false on any failure.
bool writePlayerRecord(const std::string& path, const PlayerRecord& record);
