// Arbitrary bytes as playerdata.txt through the game's reader, from memory: whatever it keeps
// must be a position the world holds and a block the catalogue knows, every problem must name
// its line, and the result must survive the game's own write and read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "characters/PlayerDataFile.h"

namespace {

// The player's own defaults, as the constructor hands them to the reader.
const PlayerRecord DEFAULTS{glm::vec3(0.0f, 100.0f, 2.0f), BLOCK_AIR};

// Six significant digits come back; anything further off means the text was misread.
bool closeEnough(float original, float restored) {
    return std::fabs(original - restored) <= 1e-5f * std::fabs(original);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerRecord record = DEFAULTS;
    const std::string problem = parsePlayerRecord(text, record);
    fuzzRequire(problem.empty() || problem.starts_with("line "), "a problem names no line");
    fuzzRequire(playerPositionInWorld(record.position), "restored position is outside the world");
    fuzzRequire(record.selectedBlock < BLOCK_COUNT, "restored block is no block kind");

    // Unread fields stay NaN, so a value the writer wrote but the reader dropped shows up.
    const std::string written = formatPlayerRecord(record);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayerRecord restored{glm::vec3(nan), BlockID(BLOCK_COUNT)};
    fuzzRequire(parsePlayerRecord(written, restored).empty(), "the game's own file was refused");
    for (int axis = 0; axis < 3; ++axis) {
        fuzzRequire(closeEnough(record.position[axis], restored.position[axis]),
                    "position changed on a write and read");
    }
    fuzzRequire(restored.selectedBlock == record.selectedBlock,
                "block changed on a write and read");
    fuzzRequire(formatPlayerRecord(restored) == written, "a second write differs from the first");
    return 0;
}
