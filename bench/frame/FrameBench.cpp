// The game's own frame loop, world and sky included, along two fixed paths in a flower meadow
// 120 blocks out (too far for creatures): standing once the world has loaded, then flying east.
// Every frame is timed from before the window's display to after glFinish, and reported by kind:
// ordinary, sky (the ray-marched black hole) and upkeep (world streaming).
// Run under xvfb-run, once with LP_NUM_THREADS=2 and once without; see the README.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "app/Hud.h"
#include "blocks/BlockIDs.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"
#include "render/BlockOutline.h"
#include "render/Mesh.h"
#include "render/Scene.h"
#include "support/EmptyWorkingDir.h"
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/World.h"

namespace {

constexpr int STANDING_FRAMES = 400; // ten upkeeps, forty sky refreshes
constexpr int FLYING_FRAMES = 800;
constexpr float FLYING_STEP = 0.3f; // blocks per frame: 240 blocks east, through new chunks
constexpr float FLYING_HEIGHT = 50.0f;
constexpr double SLOW_FRAME_MS = 33.0;
constexpr std::uint32_t FIXED_SEED = 20261221;
constexpr char START_RECORD[] = "120 100 -120\n0\n";

enum FrameKind { ORDINARY, SKY, UPKEEP, KINDS };
constexpr const char* KIND_NAMES[KINDS] = {"ordinary", "sky", "upkeep"};

struct FrameTimes {
    std::vector<double> ms[KINDS];
    std::vector<double> all;
    double totalMs = 0.0;
};

GameWindow* window = nullptr;

Player& player() {
    return *static_cast<Player*>(window->renderer.camera);
}

FrameKind nextKind() {
    if (window->unloadTick == 1) {
        return UPKEEP;
    }
    return window->holeTick == 1 ? SKY : ORDINARY;
}

double runFrame() {
    const auto start = std::chrono::steady_clock::now();
    window->display();
    glFinish();
    glutMainLoopEvent(); // X events only: the redisplay request is not followed
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void timeFrame(FrameTimes& times) {
    const FrameKind kind = nextKind();
    const double ms = runFrame();
    times.ms[kind].push_back(ms);
    times.all.push_back(ms);
    times.totalMs += ms;
}

bool worldSettled() {
    const World& world = *window->world;
    if (world.chunks.size() != 64 || !world.queuedChunks.empty()) {
        return false;
    }
    for (const auto& [position, chunk] : world.chunks) {
        if (chunk->isNew) {
            return false;
        }
    }
    return true;
}

// Until loading has ended, every chunk around the player is shown and the player stands.
void loadWorld() {
    int restingFrames = 0;
    while (restingFrames < 60) {
        runFrame();
        const bool resting = window->loaded && player().onGround && worldSettled();
        restingFrames = resting ? restingFrames + 1 : 0;
    }
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

// Thousands of triangles loaded in a mesh list: what the frame's vertex work grows with.
double trianglesK(const std::vector<Mesh*>& meshes) {
    double indices = 0.0;
    for (const Mesh* mesh : meshes) {
        indices += mesh != nullptr ? mesh->ebo->count : 0;
    }
    return indices / 3000.0;
}

void report(benchmark::State& state, const FrameTimes& times) {
    state.SetIterationTime(times.totalMs / 1000.0);
    auto& c = state.counters;
    c["fps"] = 1000.0 * static_cast<double>(times.all.size()) / times.totalMs;
    c["median_ms"] = percentile(times.all, 0.5);
    c["p95_ms"] = percentile(times.all, 0.95);
    c["p99_ms"] = percentile(times.all, 0.99);
    c["max_ms"] = percentile(times.all, 1.0);
    const auto slow = std::count_if(times.all.begin(), times.all.end(),
                                    [](double ms) { return ms > SLOW_FRAME_MS; });
    c["over33_pct"] = 100.0 * static_cast<double>(slow) / static_cast<double>(times.all.size());
    for (int kind = 0; kind < KINDS; ++kind) {
        const std::string name = KIND_NAMES[kind];
        c[name + "_median"] = percentile(times.ms[kind], 0.5);
        c[name + "_max"] = percentile(times.ms[kind], 1.0);
    }
    c["rss_mb"] = residentMb();
    c["triangles_k"] = trianglesK(window->scene->meshes);
    c["plant_triangles_k"] = trianglesK(window->scene->fgMeshes);
}

void BM_FrameStanding(benchmark::State& state) {
    for (auto _ : state) {
        FrameTimes times;
        for (int i = 0; i < STANDING_FRAMES; ++i) {
            timeFrame(times);
        }
        report(state, times);
    }
}
BENCHMARK(BM_FrameStanding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The heads-up display's share of a standing frame, in its busiest form (F3's line, three
// messages, the held tile). Frames are drawn with and without it in alternating runs of ten, so
// that each frame with it has a partner ten frames later at the same step of the sky's ten-frame
// march; hud_ms is the median of the partners' differences, ordinary frames only. (The
// difference of the two sets' medians swung by 0.3 ms from run to run.)
void BM_FrameHud(benchmark::State& state) {
    Hud* hud = window->hud;
    Player& p = player();
    const BlockID held[] = {p.selectedBlock, p.selectedCBlock};
    hud->showStats = true;
    p.selectedBlock = p.selectedCBlock = BLOCK_STONE;
    for (auto _ : state) {
        FrameTimes with;
        FrameTimes without;
        double partner[10] = {};
        std::vector<double> differences;
        for (int i = 0; i < 2 * STANDING_FRAMES; ++i) {
            if (i % 100 == 0) { // the same three lines stay on screen: no rebuild
                const double now = static_cast<double>(window->elapsedMs()) / 1000.0;
                for (const char* text : {"Reclaimed: Masonry", "Manifested fresh air!",
                                         "Machine assembled: Barrel chipper"}) {
                    hud->messages.post(text, glm::vec4(1.0f, 0.62f, 0.55f, 1.0f), now);
                }
            }
            const bool drawn = (i / 10) % 2 == 0;
            window->hud = drawn ? hud : nullptr;
            FrameTimes& times = drawn ? with : without;
            const std::size_t ordinaryBefore = times.ms[ORDINARY].size();
            timeFrame(times);
            const bool ordinary = times.ms[ORDINARY].size() > ordinaryBefore;
            double& mate = partner[i % 10];
            if (drawn) {
                mate = ordinary ? times.all.back() : -1.0;
            } else if (ordinary && mate >= 0.0) {
                differences.push_back(mate - times.all.back());
            }
        }
        window->hud = hud;
        report(state, with);
        state.counters["hud_ms"] = percentile(differences, 0.5);
        state.counters["hud_pairs"] = static_cast<double>(differences.size());
        state.counters["without_median_ms"] = percentile(without.ms[ORDINARY], 0.5);
    }
    hud->showStats = false;
    p.selectedBlock = held[0];
    p.selectedCBlock = held[1];
}
BENCHMARK(BM_FrameHud)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Standing frames in alternating runs of ten with something on (set(true)) and off, as for the
// display above; returns the median difference of partners ten frames apart, ordinary frames only.
double pairedDifference(benchmark::State& state, const std::function<void(bool)>& set,
                        int frames = 2 * STANDING_FRAMES) {
    FrameTimes with;
    double partner[10] = {};
    std::vector<double> differences;
    FrameTimes without;
    for (int i = 0; i < frames; ++i) {
        const bool on = (i / 10) % 2 == 0;
        set(on);
        FrameTimes& times = on ? with : without;
        const std::size_t ordinaryBefore = times.ms[ORDINARY].size();
        timeFrame(times);
        const bool ordinary = times.ms[ORDINARY].size() > ordinaryBefore;
        double& mate = partner[i % 10];
        if (on) {
            mate = ordinary ? times.all.back() : -1.0;
        } else if (ordinary && mate >= 0.0) {
            differences.push_back(mate - times.all.back());
        }
    }
    set(false);
    report(state, with);
    state.counters["pairs"] = static_cast<double>(differences.size());
    state.counters["without_median_ms"] = percentile(without.ms[ORDINARY], 0.5);
    return percentile(differences, 0.5);
}

// The aimed block's outline: the player looks down at the meadow within reach, and frames with
// the outline are paired with frames without it (the ray's march included). Its few hundredths
// of a millisecond are well inside a frame's jitter, so it takes five times the usual pairs.
void BM_FrameOutline(benchmark::State& state) {
    Player& p = player();
    const glm::vec3 look = p.Orientation;
    p.Orientation = glm::vec3(0.0f, -1.0f, 1.0f);
    BlockOutline* outline = window->outline;
    if (!p.aimedBlock(*window->world, Player::MAX_RANGE)) {
        state.SkipWithError("no block within reach");
    }
    for (auto _ : state) {
        state.counters["outline_ms"] = pairedDifference(
            state, [&](bool on) { window->outline = on ? outline : nullptr; },
            10 * STANDING_FRAMES);
    }
    window->outline = outline;
    p.Orientation = look;
}
BENCHMARK(BM_FrameOutline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The quest book open on its fullest page against the display as it is with the book closed:
// book_ms is what opening it adds to a frame (negative: the frame is cheaper with it open).
void BM_FrameQuestBook(benchmark::State& state) {
    Hud* hud = window->hud;
    hud->bookPage = hud->book.pages() - 1;
    for (auto _ : state) {
        state.counters["book_ms"] = pairedDifference(
            state, [&](bool open) { hud->panel = open ? HudPanel::QuestBook : HudPanel::None; });
    }
    hud->panel = HudPanel::None;
    hud->bookPage = 0;
}
BENCHMARK(BM_FrameQuestBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Creative flight at a fixed height, a fixed step per frame, so every run sees the same frames.
void BM_FrameFlying(benchmark::State& state) {
    Player& p = player();
    p.canFly = true;
    p.canCollide = false;
    const glm::vec3 start(p.position.x, FLYING_HEIGHT, p.position.z);
    for (auto _ : state) {
        FrameTimes times;
        for (int i = 0; i < FLYING_FRAMES; ++i) {
            p.position = start + glm::vec3(FLYING_STEP * static_cast<float>(i), 0.0f, 0.0f);
            timeFrame(times);
        }
        report(state, times);
    }
}
BENCHMARK(BM_FrameFlying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void noRedisplay() {}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    EmptyWorkingDir scratch;
    // The game reads its shaders and textures from ./src/imports.
    std::filesystem::create_directory_symlink(std::filesystem::path(ORVALUNE_SOURCE_DIR) / "src",
                                              "src");
    std::ofstream("playerdata.txt") << START_RECORD;

    int glutArgc = 1;
    char name[] = "bench_frame";
    char* glutArgv[] = {name, nullptr};
    window =
        new GameWindow(GameWindow::DEFAULT_WIDTH, GameWindow::DEFAULT_HEIGHT, glutArgc, glutArgv);
    if (!window->healthy) {
        std::fprintf(stderr, "no GL window: run under xvfb-run\n");
        return 1;
    }
    RandomGenerator::get_instance().reseed(FIXED_SEED); // the same decorations every run
    window->init();
    setRedisplayHandler(noRedisplay); // the benchmark drives the frames itself
    loadWorld();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window; // saves into the scratch directory, which then goes
    window = nullptr;
    mainWindow = nullptr; // or GLUT's exit handler would close it again
    return 0;
}
