/*
 * Times generation at three scales: one chunk per biome, the 64 chunks around the origin, and the
 * noise function alone. The chunks are built before the timed loops, which call generate() on the
 * same objects again and again. Construction and destruction therefore stay out of the figures.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/EmptyWorkingDir.h"
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/terrain/BiomeTable.h"

namespace {

// The nearest chunk to the origin that lies wholly in each biome.
const glm::ivec2 BIOME_CHUNKS[BIOME_COUNT] = {
    {-6, 33}, {-1, -16}, {-4, -13}, {7, -8},   {0, 0},
    {-5, -2}, {-10, 0},  {-13, 11}, {-15, 13}, {-18, 18},
};

void BM_GenerateBiome(benchmark::State& state) {
    // DenseRange includes both ends, so the argument runs over exactly the valid indices of
    // BIOME_CHUNKS.
    const int biome = static_cast<int>(state.range(0));
    Chunk chunk(BIOME_CHUNKS[biome]);
    for (auto _ : state) {
        chunk.generate();
        // Marks the block data as used and its writes as visible, or the compiler could drop work
        // whose result nobody reads.
        benchmark::DoNotOptimize(chunk.blocks.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("biome " + std::to_string(biome));
}
BENCHMARK(BM_GenerateBiome)->DenseRange(0, BIOME_COUNT - 1)->Unit(benchmark::kMicrosecond);

// The 64 chunks the player first sees around the origin.
void BM_GenerateOriginMix(benchmark::State& state) {
    std::vector<std::unique_ptr<Chunk>> chunks;
    for (int cx = -4; cx < 4; ++cx) {
        for (int cz = -4; cz < 4; ++cz) {
            chunks.push_back(std::make_unique<Chunk>(glm::ivec2(cx, cz)));
        }
    }
    for (auto _ : state) {
        for (auto& chunk : chunks) {
            chunk->generate();
            benchmark::DoNotOptimize(chunk->blocks.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chunks.size()));
}
BENCHMARK(BM_GenerateOriginMix)->Unit(benchmark::kMillisecond);

void BM_NormalNoise(benchmark::State& state) {
    double x = 0.0;
    double sum = 0.0;
    for (auto _ : state) {
        // x moves on after each call, so no call repeats the previous one's input.
        sum += RandomGenerator::normal_noise_at(x, x * 0.7, 37819);
        x += 0.013;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_NormalNoise);

} // namespace

// Chunks save themselves when destroyed; keep their files out of the working directory.
int main(int argc, char** argv) {
    // Must outlive the benchmark run, since the chunk benchmarks destroy their chunks as they
    // return.
    const EmptyWorkingDir scratch;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
