#pragma once

class Chunk;

// The GL side of a chunk's meshes (Chunk::display is defined beside these). Main thread only.

// Takes the chunk's two meshes out of the scene it was shown in and deletes them.
void releaseUploadedMeshes(Chunk& chunk);
// Points the world's chunk-mesh hooks (world/ChunkMeshes.h) at Chunk::display and
// releaseUploadedMeshes. Call before the first chunk is shown.
void installChunkUpload();
