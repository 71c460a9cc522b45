// Greedy meshing of one chunk, the per-chunk hot spot of streaming and of every block edit: the
// game's mesher beside the plain one, case by case, with the ratio of their medians. The mesher
// knows the atlas's cut-out tiles, as in the game, so its section links see only through the
// cells that let light through; --all_see_through meshes as before the atlas is read, every cell
// see-through.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "ReferenceMesher.h"
#include "meshing/ChunkMaterial.h"
#include "meshing/SectionLinks.h"
#include "render/Scene.h"
#include "support/DecorationSeed.h"
#include "support/EmptyWorkingDir.h"
#include "support/RatioReporter.h"
#include "world/Chunk.h"

namespace {

using Chunks = std::vector<std::unique_ptr<Chunk>>;

Chunks emptyChunks(int count) {
    Chunks chunks;
    for (int i = 0; i < count; ++i) {
        chunks.push_back(std::make_unique<Chunk>(glm::ivec2(i, 0)));
        std::fill(chunks.back()->blocks.begin(), chunks.back()->blocks.end(), BLOCK_AIR);
    }
    return chunks;
}

Chunks allAir() {
    return emptyChunks(1);
}

// Stone up to y = 63 and grass at y = 64: one quad per side of the chunk, one on top.
Chunks flatGround() {
    Chunks chunks = emptyChunks(1);
    for (int y = 0; y <= 64; ++y) {
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                chunks[0]->setBlock(x, y, z, y < 64 ? BLOCK_STONE : BLOCK_GRASS);
            }
        }
    }
    return chunks;
}

// The 64 chunks the player first sees, as the worker meshes them: generated and decorated,
// before any neighbour is linked.
Chunks originSquare() {
    Chunks chunks;
    for (int cx = -4; cx < 4; ++cx) {
        for (int cz = -4; cz < 4; ++cz) {
            chunks.push_back(std::make_unique<Chunk>(glm::ivec2(cx, cz)));
        }
    }
    return chunks;
}

// Stone and air alternating in all three directions over the lower 64 layers: the most faces a
// chunk can show, none merging.
Chunks checkerboard() {
    Chunks chunks = emptyChunks(1);
    for (int y = 0; y < 64; ++y) {
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                if ((x + y + z) % 2 == 0) {
                    chunks[0]->setBlock(x, y, z, BLOCK_STONE);
                }
            }
        }
    }
    return chunks;
}

struct Case {
    const char* name;
    Chunks (*build)();
};

const Case CASES[] = {
    {"all air", allAir},
    {"stone to y 63, grass on top", flatGround},
    {"typical: 64 chunks at the origin", originSquare},
    {"checkerboard, lower 64 layers", checkerboard},
};

// The same decorations in every run and for both meshers, so that runs and builds mesh the same
// chunks.
Chunks buildCase(const Case& c) {
    reseedDecorations();
    return c.build();
}

void fastMesher(benchmark::State& state, const Case& c) {
    Scene scene;
    Chunks chunks = buildCase(c);
    std::size_t next = 0, quads = 0;
    for (auto _ : state) {
        Chunk& chunk = *chunks[next];
        next = (next + 1) % chunks.size();
        chunk.merged = false;
        chunk.greedyMerge(scene.registry);
        quads += (chunk.indices.size() + chunk.Cindices.size()) / 6;
        benchmark::DoNotOptimize(chunk.vertices.data());
    }
    state.counters["quads"] = double(quads) / double(state.iterations());
}

void referenceMesher(benchmark::State& state, const Case& c) {
    Scene scene;
    Chunks chunks = buildCase(c);
    std::size_t next = 0;
    for (auto _ : state) {
        MeshBuffers buffers = referenceGreedyMerge(*chunks[next], scene.registry);
        next = (next + 1) % chunks.size();
        benchmark::DoNotOptimize(buffers.vertices.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bool allSeeThrough = false;
    for (int i = 1; i < argc; ++i) {
        allSeeThrough = allSeeThrough || std::string_view(argv[i]) == "--all_see_through";
    }
    EmptyWorkingDir scratch;
    if (!allSeeThrough) {
        // The atlas is read from ./src/imports, as the game reads it.
        std::filesystem::create_directory_symlink(
            std::filesystem::path(ORVALUNE_SOURCE_DIR) / "src", "src");
        isCutoutTile(glm::vec2(0.0f));
        setCutoutTileTest(isCutoutTile);
    }
    for (const Case& c : CASES) {
        benchmark::RegisterBenchmark((std::string("greedyMerge/") + c.name).c_str(), fastMesher, c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("reference/") + c.name).c_str(), referenceMesher,
                                     c)
            ->Unit(benchmark::kMicrosecond);
    }
    RatioReporter reporter("greedyMerge", "reference");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
