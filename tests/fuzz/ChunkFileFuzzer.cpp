// Arbitrary bytes as a chunk file, read from memory by the game's own reader: it must keep only
// ids the catalogue knows, say whether there were others, and survive a save and reload
// unchanged. Meshing what it reads is greedy_merge_fuzzer's part, which takes any ids.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzWorkDir.h"
#include "world/Chunk.h"

namespace {

// Negative and two-digit coordinates, so the name and the world offsets are not the trivial ones.
const glm::ivec2 CHUNK_POS{-3, 12};

Chunk* loaded = nullptr;
Chunk* reloaded = nullptr;

// What the loader must make of the file: known ids as stored, unknown ids and the missing tail
// as air, bytes past the chunk ignored.
bool loadedAsExpected(const Chunk& chunk, const std::uint8_t* data, std::size_t size) {
    if (chunk.blocks.size() != static_cast<std::size_t>(Chunk::VOLUME)) {
        return false;
    }
    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
        const BlockID stored = i < size && data[i] < BLOCK_COUNT ? data[i] : BLOCK_AIR;
        if (chunk.blocks[i] != stored) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here touches a file; the directory is only a guard against a stray save.
    enterFuzzWorkDir();
    // Built from given contents, so that no file is read and no terrain generated.
    loaded = new Chunk(CHUNK_POS, {});
    reloaded = new Chunk(CHUNK_POS, {});
    loaded->saveOnDestroy = reloaded->saveOnDestroy = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool unknown = loaded->loadBytes(data, size);
    fuzzRequire(loadedAsExpected(*loaded, data, size), "loaded blocks differ from the file");
    const std::size_t stored = std::min(size, static_cast<std::size_t>(Chunk::VOLUME));
    fuzzRequire(unknown == std::any_of(data, data + stored,
                                       [](std::uint8_t b) { return b >= BLOCK_COUNT; }),
                "unknown ids reported wrongly");

    // What a save writes is the blocks themselves; reading that back changes nothing.
    fuzzRequire(!reloaded->loadBytes(loaded->blocks.data(), loaded->blocks.size()),
                "a saved chunk holds unknown ids");
    fuzzRequire(reloaded->blocks == loaded->blocks, "a saved chunk reads back differently");
    return 0;
}
