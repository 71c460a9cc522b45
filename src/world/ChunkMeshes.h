#pragma once

#include <array>
#include <functional>

class Chunk;
class Scene;

// A chunk's meshes live on the GL side, so the world shows and releases them only through these
// hooks: meshing's upload provides them (installChunkUpload in meshing/ChunkUpload.h), the window
// installs them in init and the GL tests at start. Without them nothing is drawn or released,
// which is all a program without GL needs. Main thread only.
using ChunkShowHandler = std::function<void(Chunk& chunk, Scene* scene)>;
using ChunkReleaseHandler = std::function<void(Chunk& chunk)>;
// The shown chunks beside one, towards +z, -z, +x and -x; null where there is none.
using ChunkSides = std::array<const Chunk*, 4>;
// onlySide: the one side (in that order) to cover again, or ALL_SIDES.
constexpr int ALL_SIDES = -1;
using ChunkCoverHandler = std::function<void(Chunk& chunk, const ChunkSides& sides, int onlySide)>;
// Lays a freshly meshed chunk's buffers out for the upload; the worker calls it, so it touches
// no GL and nothing but the chunk. Installed before the world exists.
using ChunkArrangeHandler = std::function<void(Chunk& chunk)>;

void setChunkShowHandler(ChunkShowHandler handler);
void setChunkReleaseHandler(ChunkReleaseHandler handler);
void setChunkCoverHandler(ChunkCoverHandler handler);
void setChunkArrangeHandler(ChunkArrangeHandler handler);
// Chunk::display through the installed handler: (re)meshes and uploads the chunk into scene.
void showChunk(Chunk& chunk, Scene* scene);
// Takes the chunk's meshes out of their scene and deletes them; the chunk's destructor calls it.
void releaseChunkMeshes(Chunk& chunk);
// Tells the chunk's meshes which chunks now lie beside it, so that faces on its border that their
// blocks hide need not be drawn.
// onlySide, when given, limits that to one side: the others keep what they were told before.
void coverChunkBorders(Chunk& chunk, const ChunkSides& sides, int onlySide = ALL_SIDES);
// The worker's step after meshing a new chunk (any thread that owns the chunk); without a
// handler the upload arranges the buffers itself.
void arrangeChunkMeshes(Chunk& chunk);
