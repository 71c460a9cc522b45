#pragma once

class Chunk;

// Clutter on the roofs of the base.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class BaseDecorator {
  public:
    static void placeWeedAt(Chunk& chunk, int x, int y, int z);
};
