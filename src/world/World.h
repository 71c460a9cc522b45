#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/ChunkMeshes.h"
#include "world/SaveWriter.h"

class BlockDataRegistry;
class Chunk;
class Scene;

struct ivec2Hash {
    std::size_t operator()(const glm::ivec2& v) const {
        return std::hash<int>()(v.x) ^ (std::hash<int>()(v.y) << 1);
    }
};

struct ivec2Equal {
    bool operator()(const glm::ivec2& a, const glm::ivec2& b) const {
        return a.x == b.x && a.y == b.y;
    }
};

// The loaded chunks around the camera, the worker thread that builds missing ones and the save
// writer that puts chunks on the disk. Every method runs on the main thread; only chunkWorker
// runs on the worker. A chunk's bytes reach the writer as a copy made on the main thread (at
// autosave, unload and shutdown); the worker builds a chunk whose save is still on its way from
// those bytes rather than from its file, so a chunk always comes back with its latest contents.
class World {
  public:
    // The side of the requested square, in chunks: even, from 4 to 32. Every rule below keeps
    // its shape around it; the figures given are those of the default.
    static constexpr int DEFAULT_VIEW_DISTANCE = 8;
    static constexpr int MIN_VIEW_DISTANCE = 4;
    static constexpr int MAX_VIEW_DISTANCE = 32;
    // The requested square runs from four chunks below the seer's chunk to three above it.
    static constexpr int REQUEST_BELOW = DEFAULT_VIEW_DISTANCE / 2;
    static constexpr int REQUEST_ABOVE = DEFAULT_VIEW_DISTANCE / 2 - 1;
    // 4.5 x 64 squared: a chunk centre about 135.76 blocks away is dropped (and saved).
    static constexpr float UNLOAD_DISTANCE2 = 4.5f * 64.0f * 64.0f;
    // Taken over per call, so the uploads that follow do not stall a frame; also the fewest a
    // timed hand-over shows on an upkeep frame.
    static constexpr int CHUNKS_PER_HANDOVER = 4;

    // Set by the constructor from the view distance and fixed from then on.
    const int viewDistance;
    const int requestBelow;
    const int requestAbove;
    // The unload radius grows with the square's side, as does the handover, so that a larger
    // square fills in as many upkeeps as the default one.
    const float unloadDistance2;
    const int chunksPerHandover;

    std::thread workerThread;
    std::atomic<bool> stopWorker{false};
    std::mutex queueMutex; // guards generationQueue and finishedChunks
    std::condition_variable cv;
    std::queue<glm::ivec2> generationQueue;
    std::queue<Chunk*> finishedChunks;
    std::unordered_set<glm::ivec2, ivec2Hash, ivec2Equal> queuedChunks;
    std::unordered_map<glm::ivec2, Chunk*, ivec2Hash, ivec2Equal> chunks;
    // The scene's catalogue, set once by the window before the first request: the worker meshes
    // what it builds with it.
    const BlockDataRegistry* registry = nullptr;
    SaveWriter writer;
    // Chunks the worker built from bytes still on their way to the disk.
    std::atomic<std::size_t> builtFromPendingSaves{0};
    // The seer's chunk at the last request; none before the first.
    std::optional<glm::ivec2> requestedAround;

    // Starts the worker; requests nothing yet. viewDistance must be an even number in
    // [MIN_VIEW_DISTANCE, MAX_VIEW_DISTANCE] (validViewDistance).
    explicit World(int viewDistance = DEFAULT_VIEW_DISTANCE);
    static bool validViewDistance(int viewDistance);
    // Stops and joins the worker, then saves and deletes every loaded chunk, the changed ones
    // first (the scene must still exist), and waits for the writer; every file that could not be
    // written is noted in shutdownSaveFailures(). Chunks still in finishedChunks are deleted
    // without saving.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The chunks of the square requested around a seer and how many of them are shown (taken
    // over and uploaded): the view is filled when the two are equal.
    struct ViewFill {
        int shown = 0;
        int wanted = 0;
    };
    ViewFill viewFill(const glm::vec3& seerPos) const;
    // The same for the chunks of the square ahead of the seer: its own chunk and those whose
    // centre lies in front of it along heading (the horizontal part counts; a vertical heading
    // counts all). What a flight leaves missing.
    ViewFill viewFillAhead(const glm::vec3& seerPos, const glm::vec3& heading) const;

    void generateAt(const glm::vec3& seerPos);
    void reupdateChunks(const glm::vec3& seerPos);
    // generateAt, unless the last request was made from the seer's present chunk: the frame loop
    // calls it every frame, so a square that moves is asked for at once and not at the next
    // upkeep.
    void followSeer(const glm::vec3& seerPos);
    void processFinishedChunks();
    void registerChunkMeshes(Scene* scene);
    // The same for at most maxUploads chunks; the others stay new for a later call.
    void registerChunkMeshes(Scene* scene, std::size_t maxUploads);
    // Takes over every finished chunk and shows the new ones nearest the seer first: at least
    // fewest of them (where there are that many), then more while timeLeft() answers true. The
    // frame loop calls it every frame with a small share of the frame to spend. Returns the
    // number shown.
    std::size_t handOver(const glm::vec3& seerPos, Scene* scene, std::size_t fewest,
                         const std::function<bool()>& timeLeft);
    void connectChunks();
    // The chunk a seer counts as standing in for the square it requests (truncated, clamped).
    static glm::ivec2 seerChunkOf(const glm::vec3& seerPos);
    // Chunk meshes the frame loop uploads per frame: a quarter of a handover, at least one.
    std::size_t uploadsPerFrame() const;
    Chunk* getChunk(int cX, int cZ) const;
    // Tells c's meshes, and those of the shown chunks beside it, which shown chunks lie beside
    // them now (coverChunkBorders): after c was shown anew or its blocks changed.
    void coverAround(Chunk& c) const;
    // Takes ownership of c and returns true when (cX, cZ) is free; otherwise returns false and c
    // stays the caller's.
    bool addChunk(Chunk* c, int cX, int cZ);
    // Hands a copy of every loaded chunk changed since its last save to the writer; the frame
    // loop calls it about once a second. Returns the number of chunks handed over.
    int autosave();

  private:
    void chunkWorker();
    // Moves c from the finished queue into chunks (or drops it unsaved if its place is taken).
    void takeOver(Chunk* c);
    // Every chunk in finishedChunks.
    void takeAllFinished();
    void show(Chunk& chunk, Scene* scene);
    // The shown chunks beside c, other than gone (a chunk being unloaded).
    std::array<Chunk*, 4> shownSides(const Chunk& c, const Chunk* gone = nullptr) const;
    // Clears every link a loaded neighbour holds to c, hands its blocks to the writer and deletes
    // it; c is out of chunks already. The positions beside it go on bared, whose shown chunks
    // the caller covers again.
    void unloadChunk(Chunk* c, std::vector<glm::ivec2>& bared);
    // Copies c's blocks to the writer, unless its file must be left alone (then false).
    bool saveLater(Chunk& c);
};
