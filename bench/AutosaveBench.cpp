// The main thread's share of one autosave pass, as the frame loop runs it about once a second:
// eight of the 64 loaded chunks and the player's position changed since the last pass, so eight
// 32768-byte copies and the player file's text go to the save writer, whose thread writes them
// meanwhile (to a temporary directory on the usual disk, each file flushed). Target: under
// 0.2 ms. Run pinned to idle cores, e.g.
//   taskset -c 2-5 build/ci/bench/bench_autosave --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <vector>

#include "app/Autosave.h"
#include "characters/Player.h"
#include "support/EmptyWorkingDir.h"
#include "world/Chunk.h"
#include "world/World.h"

namespace {

constexpr int SIDE = 8; // the 8 x 8 chunks loaded around the player
constexpr int CHANGED = 8;

void BM_AutosavePassEightChangedChunks(benchmark::State& state) {
    EmptyWorkingDir scratch;
    World world;
    std::vector<Chunk*> loaded;
    for (int x = 0; x < SIDE; ++x) {
        for (int z = 0; z < SIDE; ++z) {
            auto* chunk = new Chunk({x, z}, std::vector<BlockID>(Chunk::VOLUME, BLOCK_STONE));
            world.addChunk(chunk, x, z);
            loaded.push_back(chunk);
        }
    }
    Player player(800, 600, glm::vec3(0.0f, 100.0f, 2.0f));
    Autosave autosave;
    int nowMs = 0;
    int round = 0;
    for (auto _ : state) {
        // A block action in each of eight chunks spread over the square, and a step.
        for (int i = 0; i < CHANGED; ++i) {
            loaded[(i * SIDE + round) % loaded.size()]->setBlock(1, 2, 3, BlockID(round % 90 + 1));
        }
        player.position.x += 0.25f;
        nowMs += Autosave::INTERVAL_MS;
        autosave.tick(nowMs, world, &player);
        ++round;
    }
    state.counters["chunks_per_pass"] = CHANGED;
    world.writer.waitIdle();
}
BENCHMARK(BM_AutosavePassEightChangedChunks)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
