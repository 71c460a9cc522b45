// Arbitrary bytes as a chunk file, read from memory by the game's own reader: it must keep only
// ids the catalogue knows, say whether there were others, and survive a save and reload
// unchanged. Meshing what it reads is greedy_merge_fuzzer's part, which takes any ids.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ChunkBytesCheck.h"
#include "FuzzWorkDir.h"
#include "world/Chunk.h"

namespace {

// Negative and two-digit coordinates, so the name and the world offsets are not the trivial ones.
const glm::ivec2 CHUNK_POS{-3, 12};

Chunk* loaded = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here touches a file; the directory is only a guard against a stray save.
    enterFuzzWorkDir();
    // Built from given contents, so that no file is read and no terrain generated.
    loaded = new Chunk(CHUNK_POS, {});
    loaded->saveOnDestroy = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What a save writes is the blocks themselves; the check (all ids known, each as stored)
    // also says that reading them back changes nothing.
    requireLoadedAsFile(*loaded, data, size, loaded->loadBytes(data, size));
    return 0;
}
