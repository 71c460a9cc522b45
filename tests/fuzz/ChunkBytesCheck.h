#pragma once

#include <cstddef>
#include <cstdint>

class Chunk;

// Aborts unless the chunk holds what the reader must make of a file of these bytes: known ids as
// stored, unknown ids and a missing tail as air, bytes past the chunk ignored; and unless
// unknownReported says whether the stored part held unknown ids.
void requireLoadedAsFile(const Chunk& chunk, const std::uint8_t* data, std::size_t size,
                         bool unknownReported);
