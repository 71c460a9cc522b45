#pragma once

#include "blocks/BlockIDs.h"

class Chunk;

// Props and hollow cubes of the nano field.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class NanoDecorator {
  public:
    static void placePropAt(Chunk& chunk, int x, int y, int z);
    // One of the seven nano blocks, drawn anew.
    static BlockID randomNanoBlock();
    // A hollow cube of random size from local (0, structureY, 0), every shell cell drawn anew.
    static void placeStructureAt(Chunk& chunk, int structureY);
};
