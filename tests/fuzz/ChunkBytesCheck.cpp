/*
 * Works out block by block what loading the given bytes must leave in a chunk, and aborts at the
 * first difference.
 */
#include "ChunkBytesCheck.h"

#include <algorithm>

#include "FuzzCheck.h"
#include "world/Chunk.h"

void requireLoadedAsFile(const Chunk& chunk, const std::uint8_t* data, std::size_t size,
                         bool unknownReported) {
    fuzzRequire(chunk.blocks.size() == static_cast<std::size_t>(Chunk::VOLUME),
                "the chunk does not hold 32768 blocks");
    bool unknown = false;
    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
        // Guards each read of data when the file is shorter than the chunk. With size 2, blocks 0
        // and 1 come from the file and block 2 onwards must be air.
        const bool stored = i < size;
        unknown = unknown || (stored && data[i] >= BLOCK_COUNT);
        const BlockID expected = stored && data[i] < BLOCK_COUNT ? data[i] : BLOCK_AIR;
        fuzzRequire(chunk.blocks[i] == expected, "loaded blocks differ from the file");
    }
    fuzzRequire(unknown == unknownReported, "unknown ids reported wrongly");
}
