// Greedy meshing of one chunk, the per-chunk hot spot of streaming and of every block edit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "render/Scene.h"
#include "world/Chunk.h"

namespace {

// Integer hash in [0, 1): repeatable roughness without the terrain code.
float hashNoise(int x, int z) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Rolling ground around y = 30 ... 40: stone, three layers of dirt, grass, a plant on about one
// column in eight.
void fillTypical(Chunk& chunk) {
    std::fill(chunk.blocks.begin(), chunk.blocks.end(), BLOCK_AIR);
    const BlockID plants[] = {BLOCK_GRASS_DOODADD, BLOCK_FLOWER1, BLOCK_FLOWER2, BLOCK_FLOWER4};
    for (int z = 0; z < Chunk::SIZE_Z; ++z) {
        for (int x = 0; x < Chunk::SIZE_X; ++x) {
            const int wx = chunk.chunkPosition.x * 16 + x, wz = chunk.chunkPosition.y * 16 + z;
            const int top = 35 + int(3.0f * std::sin(wx * 0.31f) + 2.0f * std::cos(wz * 0.23f) +
                                     2.0f * hashNoise(wx, wz));
            for (int y = 0; y <= top; ++y) {
                chunk.setBlock(x, y, z,
                               y < top - 3 ? BLOCK_STONE : (y < top ? BLOCK_DIRT : BLOCK_GRASS));
            }
            const float dice = hashNoise(wz, wx);
            if (dice < 0.125f) {
                chunk.setBlock(x, top + 1, z, plants[int(dice * 32.0f) % 4]);
            }
        }
    }
}

void meshRepeatedly(benchmark::State& state, std::vector<std::unique_ptr<Chunk>>& chunks) {
    Scene scene;
    std::size_t next = 0;
    std::size_t floats = 0;
    for (auto _ : state) {
        Chunk& chunk = *chunks[next];
        next = (next + 1) % chunks.size();
        chunk.merged = false;
        chunk.greedyMerge(&scene);
        floats += chunk.vertices.size() + chunk.Cvertices.size();
        benchmark::DoNotOptimize(chunk.vertices.data());
    }
    state.counters["quads/chunk"] = benchmark::Counter(
        double(floats) / 40.0 / double(state.iterations()), benchmark::Counter::kDefaults);
}

std::vector<std::unique_ptr<Chunk>> chunksAround(int count) {
    std::vector<std::unique_ptr<Chunk>> chunks;
    for (int i = 0; i < count; ++i) {
        chunks.push_back(std::make_unique<Chunk>(glm::ivec2(i % 4 - 2, i / 4 - 1)));
    }
    return chunks;
}

// Whatever the Chunk constructor produces: generated terrain with its decorations.
void BM_GreedyMergeGeneratedChunk(benchmark::State& state) {
    auto chunks = chunksAround(8);
    meshRepeatedly(state, chunks);
}
BENCHMARK(BM_GreedyMergeGeneratedChunk)->Unit(benchmark::kMicrosecond);

void BM_GreedyMergeSyntheticChunk(benchmark::State& state) {
    auto chunks = chunksAround(8);
    for (auto& chunk : chunks) {
        fillTypical(*chunk);
    }
    meshRepeatedly(state, chunks);
}
BENCHMARK(BM_GreedyMergeSyntheticChunk)->Unit(benchmark::kMicrosecond);

// The same ground with the neighbours linked as in a loaded world (the 4 x 2 block of chunks
// from chunksAround), as after an edit.
void BM_GreedyMergeLinkedSyntheticChunk(benchmark::State& state) {
    auto chunks = chunksAround(8);
    for (auto& chunk : chunks) {
        fillTypical(*chunk);
    }
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (i % 4 != 3) {
            chunks[i]->setNeighborPosX(chunks[i + 1].get());
            chunks[i + 1]->setNeighborNegX(chunks[i].get());
        }
        if (i + 4 < chunks.size()) {
            chunks[i]->setNeighborPosZ(chunks[i + 4].get());
            chunks[i + 4]->setNeighborNegZ(chunks[i].get());
        }
    }
    meshRepeatedly(state, chunks);
}
BENCHMARK(BM_GreedyMergeLinkedSyntheticChunk)->Unit(benchmark::kMicrosecond);

} // namespace

// Chunks load and save in the working directory, so the benchmark runs in a scratch one.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "orvalune-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    std::filesystem::current_path(pattern);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
    return 0;
}
