#pragma once

class Chunk;

// Trees of the grassland.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class TreeDecorator {
  public:
    // A trunk of the given height from (x, y, z) up, with plus-shaped leaf rings from its
    // third level, one level above each trunk block.
    static void placeTreeAt(Chunk& chunk, int x, int y, int z, int height);
};
