#pragma once

class Chunk;

// Fittings of the laboratory: most stand on its ceiling, the valve stack on its floor.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class LabDecorator {
  public:
    static void placeThingAt(Chunk& chunk, int x, int y, int z);
};
