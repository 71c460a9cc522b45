#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "blocks/BlockIDs.h"
#include "world/SectionLinkBits.h"

struct ArrangedMesh;
class BlockDataRegistry;
class Mesh;
class Scene;

// One 16 x 128 x 16 column of blocks. A chunk belongs to the worker thread until the world takes
// it from the finished queue, and to the main thread from then on; it has no locks.
// Every method takes local coordinates.
class Chunk {
  public:
    static constexpr int SIZE_X = 16;
    static constexpr int SIZE_Y = 128;
    static constexpr int SIZE_Z = 16;
    static constexpr int VOLUME = SIZE_X * SIZE_Y * SIZE_Z; // 32768 bytes, also the file size

    std::vector<BlockID> blocks;
    glm::ivec2 chunkPosition; // (x, z) index of the chunk
    Chunk* neighborPosX = nullptr;
    Chunk* neighborNegX = nullptr;
    Chunk* neighborPosZ = nullptr;
    Chunk* neighborNegZ = nullptr;
    Mesh* selfMesh = nullptr;            // opaque faces
    Mesh* selfTransparentMesh = nullptr; // plant crosses
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    // The direction of each quad of vertices, in order (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y):
    // the draw order and the GPU's vertices take it from here, whatever the shade becomes.
    std::vector<std::uint8_t> faces;
    std::vector<float> Cvertices;
    std::vector<std::uint32_t> Cindices;
    // Per section of 16 blocks up, which of its faces see each other through it, found with the
    // mesh; until then every face sees every other.
    SectionLinks sectionLinks = allLinked();
    // The buffers laid out for the upload where they were meshed (meshing/ArrangedMesh.h), until
    // the first display takes them; null otherwise.
    std::shared_ptr<ArrangedMesh> arranged;
    Scene* cachedScene = nullptr;
    bool isNew = true;
    bool merged = false;
    // Cleared for a chunk the world drops without keeping (one still waiting in the finished
    // queue at shutdown, or one built for a coordinate that is already taken): its contents are
    // not the world's, so its file must not be overwritten.
    bool saveOnDestroy = true;
    // Set by every write, cleared when the contents are handed to a save; the autosave writes
    // only chunks that changed.
    bool changed = false;
    // Set when the chunk's file could not be read nor moved aside: the game never writes over it.
    bool protectFile = false;

    // Loads the chunk's file, or generates terrain when there is none.
    explicit Chunk(const glm::ivec2& pos);
    // Takes contents that are not on the disk yet (a save still on its way) instead of the file.
    Chunk(const glm::ivec2& pos, std::vector<BlockID> contents);
    // Saves the chunk (unless saveOnDestroy is false), unlinks it from its neighbours and releases
    // its meshes (world/ChunkMeshes.h: they leave the scene and are deleted).
    ~Chunk();
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    int index(int x, int y, int z) const { return x + z * SIZE_X + y * SIZE_X * SIZE_Z; }
    bool inBounds(int x, int y, int z) const {
        return x >= 0 && x < SIZE_X && y >= 0 && y < SIZE_Y && z >= 0 && z < SIZE_Z;
    }
    const glm::ivec2& getPosition() const { return chunkPosition; }
    glm::ivec2 getChunkPosition() const { return chunkPosition; }

    void setChunkPosX(Chunk* c) { neighborPosX = c; }
    void setChunkNegX(Chunk* c) { neighborNegX = c; }
    void setChunkPosZ(Chunk* c) { neighborPosZ = c; }
    void setChunkNegZ(Chunk* c) { neighborNegZ = c; }
    void setNeighborPosX(Chunk* c) { neighborPosX = c; }
    void setNeighborNegX(Chunk* c) { neighborNegX = c; }
    void setNeighborPosZ(Chunk* c) { neighborPosZ = c; }
    void setNeighborNegZ(Chunk* c) { neighborNegZ = c; }
    // Clears this chunk's links and every neighbour's link back to it.
    void unlinkNeighbors();

    BlockID getBlock(int x, int y, int z) const {
        return inBounds(x, y, z) ? blocks[index(x, y, z)] : BlockID(BLOCK_AIR);
    }
    void setBlock(int x, int y, int z, BlockID id) {
        if (inBounds(x, y, z)) {
            blocks[index(x, y, z)] = id;
            changed = true;
        }
    }
    // The characters' write: stores, announces the change (world/BlockChange.h: the machine
    // matcher), re-meshes touched chunks.
    // Main thread only.
    void updateBlock(int x, int y, int z, BlockID id);
    // Once shown: re-meshes this chunk and the neighbours whose faces touch column (x, z), as
    // updateBlock does after its change; for writes made beside one (a machine's product).
    void remeshTouching(int x, int z);
    // May step one chunk sideways through a link; anything else outside reads as air.
    BlockID getBlockWithNeighbors(int x, int y, int z) const;
    bool isBlockExposed(int x, int y, int z) const;

    // Terrain for a chunk that has no file (world/Terrain.cpp).
    void generate();

    // Chunk files (world/ChunkFile.cpp). save writes the file durably (world/DurableFile.h), so
    // a failed save leaves the previous file whole; it reports a failure on standard error and
    // returns false. load returns false when there is no readable file. A file that is not
    // exactly VOLUME bytes, not a regular file (a symbolic link included) or unreadable is reported
    // and kept aside as <file>.damaged (numbered when that exists) before anything can write over
    // it.
    std::string getFilename() const;
    static std::string fileNameFor(const glm::ivec2& position);
    bool save() const;
    bool load();
    // The bytes of a chunk file as blocks: short data fills from offset 0 and leaves the rest
    // air, bytes past a chunk are ignored and ids no block kind has read as air. Returns whether
    // there were such ids. Touches no file.
    bool loadBytes(const std::uint8_t* data, std::size_t size);
    // Clears every saves/*.tmp, whatever its type (world/Leftovers.h): temporaries of saves cut
    // short (the game was killed before the rename, so the chunk file beside each is the good
    // one). Call before any chunk is built.
    static void removeStaleTemporaries();

    // Meshing (meshing/GreedyMesher.cpp): builds the CPU buffers from the catalogue's tiles; can
    // run on the worker before hand-over.
    void greedyMerge(const BlockDataRegistry& registry);
    // Frees the CPU buffers and their capacity once they are laid out for the upload: a re-mesh
    // builds them again from the blocks, and kept they were a quarter of the game's heap.
    void releaseMeshBuffers();
    // The GL side (meshing/ChunkUpload.cpp): uploads the buffers as meshes and registers them in
    // scene. World code reaches it through showChunk (world/ChunkMeshes.h). Main thread only.
    void display(Scene* scene);
};
