#pragma once

class Chunk;

// Props, cubes and pyramids of the desert.
// Stateless; runs on the thread that generates the chunk and writes only through setBlock, so
// whatever falls outside the chunk is dropped.
class DesertDecorator {
  public:
    // One random desert prop at (x, y, z).
    static void placePropAt(Chunk& chunk, int x, int y, int z);
    // A solid cube of random size and material from local (0, structureY, 0).
    static void placeStructureAt(Chunk& chunk, int structureY);
    // An eight-layer stepped pyramid on the chunk's 15 x 15 square from (1, structureY, 1).
    static void placePyramidAt(Chunk& chunk, int structureY);
};
