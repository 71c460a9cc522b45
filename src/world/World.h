#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

// The loaded chunks around the camera and the worker thread that builds missing ones.
// Every method runs on the main thread; only chunkWorker runs on the worker.
class World {
  public:
    std::thread workerThread;
    std::atomic<bool> stopWorker{false};
    std::mutex queueMutex; // guards generationQueue and finishedChunks
    std::condition_variable cv;
    std::queue<glm::ivec2> generationQueue;
    std::queue<Chunk*> finishedChunks;
    std::unordered_set<glm::ivec2, ivec2Hash, ivec2Equal> queuedChunks;
    std::unordered_map<glm::ivec2, Chunk*, ivec2Hash, ivec2Equal> chunks;
    Scene* cachedScene = nullptr; // set once by the window, before the first request

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void generateAt(const glm::vec3& seerPos);
    void reupdateChunks(const glm::vec3& seerPos);
    void processFinishedChunks();
    void registerChunkMeshes(Scene* scene);
    void connectChunks();
    Chunk* getChunk(int cX, int cZ) const;
    void addChunk(Chunk* c, int cX, int cZ);

  private:
    void chunkWorker();
};
