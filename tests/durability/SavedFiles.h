#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "RoundContents.h"
#include "world/Chunk.h"

// Reading back what the chunk saves left in saves/.

inline std::vector<BlockID> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted paths of everything in saves/; empty when there is no such directory.
inline std::vector<std::string> savesListing() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("saves", ec)) {
        names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string chunkFileName(int chunkIndex) {
    const glm::ivec2 p = savedChunkPosition(chunkIndex);
    return "saves/" + std::to_string(p.x) + "_" + std::to_string(p.y) + ".chunk";
}

struct SaveResult {
    bool saved;
    std::string err; // what the save printed on standard error
};

// Saves chunk chunkIndex with the contents of the given round, as its destructor would.
inline SaveResult saveRound(int chunkIndex, long round) {
    Chunk chunk(savedChunkPosition(chunkIndex));
    chunk.saveOnDestroy = false;
    chunk.blocks = roundContents(chunkIndex, round);
    testing::internal::CaptureStderr();
    const bool saved = chunk.save();
    return {saved, testing::internal::GetCapturedStderr()};
}

// A failed save says so in one line naming the file and the system's reason.
inline void expectOneFailureLine(const SaveResult& result, int chunkIndex, int error) {
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(chunkFileName(chunkIndex)), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(std::strerror(error)), std::string::npos) << result.err;
}

// Once the disk takes writes again, every chunk named saves quietly and all three files exist.
inline void expectSavesRecover(std::initializer_list<int> chunkIndices, long round) {
    for (int i : chunkIndices) {
        SCOPED_TRACE(i);
        const SaveResult result = saveRound(i, round);
        EXPECT_TRUE(result.saved);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(readBytes(chunkFileName(i)), roundContents(i, round));
    }
    EXPECT_EQ(savesListing(),
              (std::vector<std::string>{chunkFileName(0), chunkFileName(1), chunkFileName(2)}));
}
