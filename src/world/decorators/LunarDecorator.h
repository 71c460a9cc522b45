#pragma once

class Chunk;

// Props and the walled base of the lunar plain.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class LunarDecorator {
  public:
    // One random lunar prop at (x, y, z).
    static void placePropAt(Chunk& chunk, int x, int y, int z);
    // A base over the whole chunk: floor at structureY, walls of structure_height, a roof and
    // four globes above the doorway.
    static void placeStructureAt(Chunk& chunk, int structureY, int structure_height);
};
