#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "render/Scene.h"
#include "world/Chunk.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// An empty working directory, so every chunk is generated rather than loaded.
class EmptyWorkingDir {
  public:
    EmptyWorkingDir() : previous(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "orvalune-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::current_path(dir);
    }
    ~EmptyWorkingDir() {
        fs::current_path(previous);
        fs::remove_all(dir);
    }

  private:
    fs::path previous;
    fs::path dir;
};

// From the first request around the start position until the main thread has taken over all 64
// chunks: building, meshing and the hand-over, as the game's upkeep would see it.
void BM_StartSquareEndToEnd(benchmark::State& state) {
    EmptyWorkingDir scratch;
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
