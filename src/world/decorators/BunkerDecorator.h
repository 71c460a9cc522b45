#pragma once

class Chunk;

// Supplies left in the metal lattice's bunkers.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class BunkerDecorator {
  public:
    static void placeThingAt(Chunk& chunk, int x, int y, int z);
};
