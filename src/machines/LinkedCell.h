#pragma once

#include "blocks/BlockIDs.h"

class Chunk;

// A cell named by local coordinates of one chunk that may lie beyond its borders, found by
// following the chunk links (the world links every loaded chunk to the chunks at its sides), so
// a machine is read and written wherever it lies. Main thread only.
struct LinkedCell {
    Chunk* chunk = nullptr; // null: above or below the world, or no linked chunk holds the cell
    int x = 0;
    int y = 0;
    int z = 0;

    // Air where there is no chunk: a missing cell never holds a required block.
    BlockID block() const;
};

LinkedCell linkedCell(Chunk* from, int x, int y, int z);
