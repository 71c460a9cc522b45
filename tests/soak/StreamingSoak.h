#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ChunkRecord.h"
#include "CoutCapture.h"
#include "ScratchDir.h"
#include "SoakFigures.h"
#include "render/Scene.h"
#include "world/World.h"

class Chunk;

// Drives a World as the window's frame loop does, with its worker running, while a seer walks
// from the origin out along +x and back, and edits land on loaded chunks through
// Chunk::updateBlock. Every chunk the worker hands over is compared with the record of what it
// must hold. Main thread only, with a current GL context (updateBlock uploads meshes).
class StreamingSoak {
  public:
    struct Plan {
        int cycles = 50;
        std::size_t edits = 10000;
        unsigned seed = 20261220;
        // Runs while the seer stands at the far end of each walk, every home chunk saved.
        std::function<void()> whileAway;
    };

    explicit StreamingSoak(Plan plan);

    // Walks every cycle, checks the loaded chunks, destroys the world and checks the files.
    SoakFigures run();

  private:
    struct PendingTrigger {
        glm::ivec2 chunk;
        int x, y, z;
    };

    void walk(float fromX, float toX);
    // Keeps upkeeps coming until one starts and ends with nothing on its way.
    void settle();
    void upkeep(bool link);
    void handOver(const Chunk& chunk);
    // False when no chunk is loaded to edit.
    bool edit();
    Chunk* nextTarget();
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice); }
    void checkHome(bool expectLoaded);
    void checkLoadedChunks();
    void checkSavedFiles();

    Plan plan;
    CoutCapture gameOutput; // restored last, after the world's shutdown
    // Declared in this order so the world (saving its chunks) goes before the scene it
    // uploaded to, and both before the scratch directory.
    ScratchDir scratch;
    Scene scene;
    std::unique_ptr<World> world;
    ChunkRecord record;
    SoakFigures figures;
    std::mt19937 dice;

    glm::vec3 seer;
    int unloadTick;
    int secTick = 0;
    long upkeeps = 0;
    long movingFrames = 0;
    long plannedMovingFrames = 0;
    // Chunks not yet edited since their first hand-over; they are edited first, so that a
    // regenerated chunk cannot pass for its saved self.
    std::deque<glm::ivec2> unedited;
    std::optional<PendingTrigger> pendingTrigger;
};
