// Arbitrary bytes as playerdata.txt through the game's reader: whatever it accepts must be a
// finite position and a block the catalogue knows, and must survive the game's own write and
// read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "FuzzWorkDir.h"
#include "characters/PlayerDataFile.h"

namespace {

// The player's own defaults, as the constructor hands them to the reader.
const PlayerRecord DEFAULTS{glm::vec3(0.0f, 100.0f, 2.0f), BLOCK_AIR};

void writeFile(const void* data, std::size_t size) {
    std::FILE* file = std::fopen(PLAYER_FILE, "wb");
    fuzzRequire(file != nullptr, "cannot write the player file");
    fuzzRequire(size == 0 || std::fwrite(data, 1, size, file) == size,
                "cannot write the player file");
    fuzzRequire(std::fclose(file) == 0, "cannot write the player file");
}

// Six significant digits come back; anything further off means the text was misread.
bool closeEnough(float original, float restored) {
    return std::fabs(original - restored) <= 1e-5f * std::fabs(original);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile(data, size);
    PlayerRecord record = DEFAULTS;
    fuzzRequire(readPlayerRecord(PLAYER_FILE, record), "an existing player file was refused");
    for (int axis = 0; axis < 3; ++axis) {
        fuzzRequire(std::isfinite(record.position[axis]), "restored position is not finite");
    }
    fuzzRequire(record.selectedBlock < BLOCK_COUNT, "restored block is no block kind");

    // Unread fields stay NaN, so a value the writer wrote but the reader dropped shows up.
    const std::string text = formatPlayerRecord(record);
    writeFile(text.data(), text.size());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayerRecord restored{glm::vec3(nan), BlockID(BLOCK_COUNT)};
    fuzzRequire(readPlayerRecord(PLAYER_FILE, restored), "the game's own file was refused");
    for (int axis = 0; axis < 3; ++axis) {
        fuzzRequire(closeEnough(record.position[axis], restored.position[axis]),
                    "position changed on a write and read");
    }
    fuzzRequire(restored.selectedBlock == record.selectedBlock,
                "block changed on a write and read");
    fuzzRequire(formatPlayerRecord(restored) == text, "a second write differs from the first");
    return 0;
}
