#pragma once

class Chunk;

// Grass tufts, flowers and cabbages.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class WeedDecorator {
  public:
    // One plant at (x, y, z); with flowersOnly, a flower or a grass tuft.
    static void placeWeedAt(Chunk& chunk, int x, int y, int z, bool flowersOnly);
};
