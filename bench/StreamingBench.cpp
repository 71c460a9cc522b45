#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "render/Scene.h"
#include "support/EmptyWorkingDir.h"
#include "world/Chunk.h"
#include "world/World.h"

namespace {

// From the first request around the start position until the main thread has taken over all 64
// chunks: building, meshing and the hand-over, as the game's upkeep would see it.
void BM_StartSquareEndToEnd(benchmark::State& state) {
    EmptyWorkingDir scratch; // every chunk is generated rather than loaded
    Scene scene;
    for (auto _ : state) {
        World world;
        world.registry = &scene.registry;
        const auto start = std::chrono::steady_clock::now();
        world.generateAt({0.0f, 100.0f, 2.0f});
        while (world.chunks.size() < 64) {
            world.processFinishedChunks();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Nothing is written, so the next iteration generates again.
        for (auto& [position, chunk] : world.chunks) {
            chunk->saveOnDestroy = false;
        }
    }
    state.counters["chunks/s"] =
        benchmark::Counter(64.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StartSquareEndToEnd)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
