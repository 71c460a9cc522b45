// One block edit as a player makes it: updateBlock at a chunk corner stores the block, runs the
// machine matcher and re-meshes and uploads the chunk and its two neighbours on that corner.
// glFinish inside the timing makes the upload count, not just its queueing. Needs a display.
#include <array>
#include <filesystem>
#include <memory>

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include "machines/SpatialRecipe.h"
#include "render/Mesh.h"
#include "render/Scene.h"
#include "support/DecorationSeed.h"
#include "support/EmptyWorkingDir.h"
#include "support/HiddenGlWindow.h"
#include "world/BlockChange.h"
#include "world/Chunk.h"

namespace {

constexpr int GRID = 3; // chunks (-1 ... 1) x (-1 ... 1) around the edited one
// The origin chunk with the largest mesh, so the figure is the worst of the start area.
glm::ivec2 heaviestOriginChunk(Scene& scene) {
    glm::ivec2 best(0, 0);
    std::size_t most = 0;
    for (int cx = -4; cx < 4; ++cx) {
        for (int cz = -4; cz < 4; ++cz) {
            Chunk chunk(glm::ivec2(cx, cz));
            chunk.saveOnDestroy = false;
            chunk.greedyMerge(scene.registry);
            if (chunk.indices.size() > most) {
                most = chunk.indices.size();
                best = glm::ivec2(cx, cz);
            }
        }
    }
    return best;
}

void BM_BlockEditThreeChunks(benchmark::State& state) {
    Scene scene;
    setBlockChangeHandler(trySpatialRecipes); // as the window installs it
    const glm::ivec2 middle = heaviestOriginChunk(scene);
    std::array<std::unique_ptr<Chunk>, GRID * GRID> grid;
    for (int i = 0; i < GRID * GRID; ++i) {
        grid[i] = std::make_unique<Chunk>(middle + glm::ivec2(i % GRID - 1, i / GRID - 1));
    }
    for (int i = 0; i < GRID * GRID; ++i) {
        Chunk& c = *grid[i];
        if (i % GRID > 0) {
            c.setNeighborNegX(grid[i - 1].get());
            grid[i - 1]->setNeighborPosX(&c);
        }
        if (i >= GRID) {
            c.setNeighborNegZ(grid[i - GRID].get());
            grid[i - GRID]->setNeighborPosZ(&c);
        }
        c.display(&scene);
    }
    glFinish();

    // The surface block at the centre chunk's (0, 0) corner column, broken and put back.
    Chunk& centre = *grid[GRID * GRID / 2];
    int top = Chunk::SIZE_Y - 1;
    while (top > 0 && centre.getBlock(0, top, 0) == BLOCK_AIR) {
        --top;
    }
    const BlockID surface = centre.getBlock(0, top, 0);
    bool broken = false;
    for (auto _ : state) {
        centre.updateBlock(0, top, 0, broken ? surface : BlockID(BLOCK_AIR));
        broken = !broken;
        glFinish();
    }
    centre.setBlock(0, top, 0, surface);
    // From the uploaded meshes: the CPU buffers are freed once uploaded.
    double quads = 0;
    for (Chunk* c : {&centre, centre.neighborNegX, centre.neighborNegZ}) {
        quads += c->selfMesh != nullptr ? double(c->selfMesh->ebo->count / 6) : 0.0;
    }
    state.counters["quads_in_3_chunks"] = quads;
}
BENCHMARK(BM_BlockEditThreeChunks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    createHiddenGlWindow("bench_edit");
    reseedDecorations();
    EmptyWorkingDir scratch;
    // The chunk shader and atlas load by their run-time paths.
    std::filesystem::create_directory("src");
    std::filesystem::create_directory_symlink(ORVALUNE_SOURCE_DIR "/src/imports", "src/imports");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
