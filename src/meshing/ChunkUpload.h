#pragma once

#include "world/ChunkMeshes.h"

class Chunk;

// The GL side of a chunk's meshes (Chunk::display is defined beside these). Main thread only.

// Takes the chunk's two meshes out of the scene it was shown in and deletes them.
void releaseUploadedMeshes(Chunk& chunk);
// Leaves out of the chunk's solid draw the faces on its borders that the blocks of the shown
// chunks beside it hide (sides in the order +z, -z, +x, -x; null: nothing there).
// With onlySide, only that side is covered again.
void coverUploadedBorders(Chunk& chunk, const ChunkSides& sides, int onlySide = ALL_SIDES);
// Points the world's chunk-mesh hooks (world/ChunkMeshes.h) at Chunk::display and
// releaseUploadedMeshes. Call before the first chunk is shown.
void installChunkUpload();
