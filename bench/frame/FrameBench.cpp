// The game's own frame loop, world and sky included: the time from the window appearing to a
// filled view, then standing at the hardest view of every biome, the shares of the heads-up
// display, the block outline and the quest book, and two flights across several biomes at the
// default and a fast wheel speed. Every frame is timed from before the window's display to
// after glFinish, with the triangles it sent to the rasteriser. Run under xvfb-run, with
// LP_NUM_THREADS=2 and with more; see the README.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawnTriangles.h"
#include "FrameTimes.h"
#include "FrameViews.h"
#include "PlaceLoading.h"
#include "app/GameWindow.h"
#include "app/Hud.h"
#include "blocks/BlockIDs.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"
#include "render/BlockOutline.h"
#include "support/DecorationSeed.h"
#include "support/EmptyWorkingDir.h"
#include "world/World.h"

namespace {

constexpr int SETTLING_FRAMES = 60; // the player lands, the sky's image is the view's own
constexpr int STANDING_FRAMES = 300;
constexpr int HUD_FRAMES = 800;
constexpr double FILL_LIMIT_S = 120.0;

using Clock = std::chrono::steady_clock;

GameWindow* window = nullptr;
DrawnTriangles* counter = nullptr;

// Measured once, in main, before the benchmarks run.
double viewFilledS = 0.0;
double squareFilledS = 0.0;

// The worst of the standing views so far, for the summary.
struct Worst {
    double fps = 1e9;
    std::string fpsView;
    double p99 = 0.0;
    std::string p99View;
    double slow = 0.0;
    std::string slowView;
    double arrival = 0.0;
    std::string arrivalView;
} worst;

Player& player() {
    return *static_cast<Player*>(window->renderer.camera);
}

FrameKind nextKind() {
    if (window->unloadTick == 1) {
        return UPKEEP;
    }
    return window->holeTick == 1 ? SKY : ORDINARY;
}

double runFrame(std::uint64_t* drawn = nullptr) {
    const auto start = Clock::now();
    counter->begin();
    window->display();
    const std::uint64_t triangles = counter->end(); // waits for the frame, like glFinish
    glFinish();
    glutMainLoopEvent(); // X events only: the redisplay request is not followed
    if (drawn != nullptr) {
        *drawn = triangles;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void timeFrame(FrameTimes& times) {
    const FrameKind kind = nextKind();
    std::uint64_t drawn = 0;
    const double ms = runFrame(&drawn);
    times.add(kind, ms, drawn);
}

// Seconds of the game's own frames until the view ahead of the eye is shown, and the whole
// square around it.
struct Filled {
    double viewS = 0.0;
    double squareS = 0.0;
};

Filled fillTimes(const glm::vec3& eye, const glm::vec3& heading, Clock::time_point since,
                 bool untilLoaded = false) {
    Filled filled;
    while (filled.viewS == 0.0 || filled.squareS == 0.0 || (untilLoaded && !window->loaded)) {
        runFrame();
        const double s = std::chrono::duration<double>(Clock::now() - since).count();
        const World& world = *window->world;
        const glm::vec3 at = untilLoaded ? player().Position : eye;
        const glm::vec3 towards = untilLoaded ? player().Orientation : heading;
        if (filled.viewS == 0.0 && aheadFilled(world, at, towards)) {
            filled.viewS = s;
        }
        if (filled.squareS == 0.0 && squareFilled(world, at)) {
            filled.squareS = s;
        }
        if (s > FILL_LIMIT_S) {
            std::fprintf(stderr, "the world did not fill in %.0f s\n", FILL_LIMIT_S);
            std::exit(1);
        }
    }
    return filled;
}

Filled fillTimes(const glm::vec3& eye, const glm::vec3& heading) {
    return fillTimes(eye, heading, Clock::now());
}

// The player stands at the view, on the ground, looking along its heading, after arriving there
// with nothing loaded; arrival says how long the view took to fill.
void standAt(const StandingView& view, Filled& arrival) {
    Player& p = player();
    const glm::vec3 column(static_cast<float>(view.x) + 0.5f, 64.0f,
                           static_cast<float>(view.z) + 0.5f);
    if (!loadAround(*window, column, DECORATION_SEED)) {
        std::fprintf(stderr, "the chunks around %s did not come\n", view.name);
        std::exit(1);
    }
    const std::optional<float> feet = standingHeight(*window->world, view.x, view.z);
    if (!feet) {
        std::fprintf(stderr, "nowhere to stand at %s\n", view.name);
        std::exit(1);
    }
    // Arriving: nothing is loaded, the game's own frames stream the world in while the player
    // floats (as during loading), until the view ahead and then the whole square are shown.
    if (!clearAround(*window, column)) {
        std::fprintf(stderr, "the world did not clear for %s\n", view.name);
        std::exit(1);
    }
    p.canFly = true;
    p.canCollide = true;
    p.velocity = glm::vec3(0.0f);
    p.position = glm::vec3(column.x, *feet, column.z);
    p.Orientation = glm::normalize(view.heading);
    // The world streams around the camera, which follows the player only in its update.
    p.repositionCamera();
    arrival = fillTimes(p.Position, p.Orientation);
    p.canFly = false;
    for (int i = 0; i < SETTLING_FRAMES; ++i) {
        runFrame();
    }
    if (!squareFilled(*window->world, p.Position)) {
        std::fprintf(stderr, "%s: the chunks around went missing\n", view.name);
        std::exit(1);
    }
}

void standAt(const StandingView& view) {
    Filled ignored;
    standAt(view, ignored);
}

void noteWorst(const std::string& name, const FrameTimes& times, const Filled& arrival) {
    if (arrival.viewS > worst.arrival) {
        worst.arrival = arrival.viewS;
        worst.arrivalView = name;
    }
    const double p99 = percentile(times.all, 0.99);
    if (fps(times) < worst.fps) {
        worst.fps = fps(times);
        worst.fpsView = name;
    }
    if (p99 > worst.p99) {
        worst.p99 = p99;
        worst.p99View = name;
    }
    if (slowShare(times) >= worst.slow) {
        worst.slow = slowShare(times);
        worst.slowView = name;
    }
}

void BM_FillAtStart(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(viewFilledS);
    }
    state.counters["view_filled_s"] = viewFilledS;
    state.counters["square_filled_s"] = squareFilledS;
}

void BM_View(benchmark::State& state, const StandingView& view) {
    for (auto _ : state) {
        Filled arrival;
        standAt(view, arrival);
        FrameTimes times;
        for (int i = 0; i < STANDING_FRAMES; ++i) {
            timeFrame(times);
        }
        report(state, times);
        state.counters["arrival_view_s"] = arrival.viewS;
        state.counters["arrival_square_s"] = arrival.squareS;
        noteWorst(view.name, times, arrival);
    }
}

// The worst figure of the standing views, each with the view it came from.
void BM_ViewsWorst(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(0.001);
    }
    state.counters["fps"] = worst.fps;
    state.counters["p99_ms"] = worst.p99;
    state.counters["over33_pct"] = worst.slow;
    state.counters["arrival_view_s"] = worst.arrival;
    state.SetLabel("fps: " + worst.fpsView + ", p99: " + worst.p99View +
                   ", over 33 ms: " + worst.slowView + ", arrival: " + worst.arrivalView);
}

// The heads-up display's share of a standing frame at the meadow, in its busiest form (F3's
// line, three messages, the held tile). Frames are drawn with and without it in alternating runs
// of ten, so that each frame with it has a partner ten frames later at the same step of the
// sky's ten-frame march; hud_ms is the median of the partners' differences, ordinary frames
// only. (The difference of the two sets' medians swung by 0.3 ms from run to run.)
void BM_FrameHud(benchmark::State& state) {
    standAt(STANDING_VIEWS[0]);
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
        for (int i = 0; i < HUD_FRAMES; ++i) {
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

// Standing frames in alternating runs of ten with something on (set(true)) and off, as for the
// display above; returns the median difference of partners ten frames apart, ordinary frames only.
double pairedDifference(benchmark::State& state, const std::function<void(bool)>& set,
                        int frames = HUD_FRAMES) {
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
    standAt(STANDING_VIEWS[0]);
    Player& p = player();
    const glm::vec3 look = p.Orientation;
    p.Orientation = glm::vec3(0.0f, -1.0f, 1.0f);
    BlockOutline* outline = window->outline;
    if (!p.aimedBlock(*window->world, Player::MAX_RANGE)) {
        state.SkipWithError("no block within reach");
    }
    for (auto _ : state) {
        state.counters["outline_ms"] = pairedDifference(
            state, [&](bool on) { window->outline = on ? outline : nullptr; }, 5 * HUD_FRAMES);
    }
    window->outline = outline;
    p.Orientation = look;
}

// The quest book open on its fullest page against the display as it is with the book closed:
// book_ms is what opening it adds to a frame (negative: the frame is cheaper with it open).
void BM_FrameQuestBook(benchmark::State& state) {
    standAt(STANDING_VIEWS[0]);
    Hud* hud = window->hud;
    hud->bookPage = hud->book.pages() - 1;
    for (auto _ : state) {
        state.counters["book_ms"] = pairedDifference(
            state, [&](bool open) { hud->panel = open ? HudPanel::QuestBook : HudPanel::None; });
    }
    hud->panel = HudPanel::None;
    hud->bookPage = 0;
}

// Creative flight along FLIGHT_HEADING at the given speed in blocks per real second, as the
// game's wheel sets it: the world streams at its own pace behind. Frame figures count only the
// frames whose view ahead was filled; missing_* count the square's chunks not shown, over all
// frames.
void BM_Flight(benchmark::State& state, float speed) {
    Player& p = player();
    const glm::vec3 heading = glm::normalize(FLIGHT_HEADING);
    const glm::vec3 ground = glm::normalize(glm::vec3(heading.x, 0.0f, heading.z));
    for (auto _ : state) {
        p.canFly = true;
        p.canCollide = false;
        p.velocity = glm::vec3(0.0f);
        p.position = FLIGHT_START;
        p.Orientation = heading;
        p.repositionCamera();
        if (!loadAround(*window, FLIGHT_START, DECORATION_SEED)) {
            std::fprintf(stderr, "the chunks at the flight's start did not come\n");
            std::exit(1);
        }
        FrameTimes filled;
        std::vector<double> missing;
        int frames = 0;
        const auto start = Clock::now();
        double flown = 0.0;
        while (flown < FLIGHT_SECONDS) {
            p.position = FLIGHT_START + ground * (speed * static_cast<float>(flown));
            p.Orientation = heading;
            const FrameKind kind = nextKind();
            std::uint64_t drawn = 0;
            const double ms = runFrame(&drawn);
            const glm::vec3 eye = p.position + glm::vec3(0.0f, p.cameraHeightOffset, 0.0f);
            if (aheadFilled(*window->world, eye, heading)) {
                filled.add(kind, ms, drawn);
            }
            missing.push_back(missingChunks(*window->world, eye));
            ++frames;
            flown = std::chrono::duration<double>(Clock::now() - start).count();
        }
        report(state, filled);
        auto& c = state.counters;
        c["filled_pct"] = 100.0 * static_cast<double>(filled.all.size()) / frames;
        c["missing_mean"] = [&] {
            double sum = 0.0;
            for (const double m : missing) {
                sum += m;
            }
            return sum / static_cast<double>(missing.size());
        }();
        c["missing_max"] = percentile(missing, 1.0);
        c["blocks"] = speed * FLIGHT_SECONDS;
    }
    p.canFly = false;
    p.canCollide = true;
}

// From the window appearing, the game's own frames until the view ahead is shown, then until
// the whole square is; then on until loading has ended.
void fillAtStart(Clock::time_point appeared) {
    const Filled filled = fillTimes(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), appeared, true);
    viewFilledS = filled.viewS;
    squareFilledS = filled.squareS;
}

void noRedisplay() {}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // --view_distance=N: the side of the loaded square, as the settings file's view_distance.
    int viewDistance = World::DEFAULT_VIEW_DISTANCE;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--view_distance=")) {
            viewDistance = std::atoi(argv[i] + std::string_view("--view_distance=").size());
        }
    }
    if (!World::validViewDistance(viewDistance)) {
        std::fprintf(stderr, "--view_distance takes an even number from %d to %d\n",
                     World::MIN_VIEW_DISTANCE, World::MAX_VIEW_DISTANCE);
        return 2;
    }
    EmptyWorkingDir scratch;
    // The game reads its shaders and textures from ./src/imports.
    std::filesystem::create_directory_symlink(std::filesystem::path(ORVALUNE_SOURCE_DIR) / "src",
                                              "src");
    // Floating high over the first view, as a new player's record puts it.
    std::ofstream("playerdata.txt")
        << STANDING_VIEWS[0].x << " 100 " << STANDING_VIEWS[0].z << "\n0\n";

    int glutArgc = 1;
    char name[] = "bench_frame";
    char* glutArgv[] = {name, nullptr};
    window =
        new GameWindow(GameWindow::DEFAULT_WIDTH, GameWindow::DEFAULT_HEIGHT, glutArgc, glutArgv);
    const auto appeared = Clock::now();
    if (!window->healthy) {
        std::fprintf(stderr, "no GL window: run under xvfb-run\n");
        return 1;
    }
    reseedDecorations();
    window->settings.viewDistance = viewDistance;
    window->init();
    setRedisplayHandler(noRedisplay); // the benchmark drives the frames itself
    counter = new DrawnTriangles;
    fillAtStart(appeared);

    benchmark::RegisterBenchmark("BM_FillAtStart", BM_FillAtStart)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (const StandingView& view : STANDING_VIEWS) {
        benchmark::RegisterBenchmark((std::string("BM_View/") + view.name).c_str(), BM_View, view)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("BM_ViewsWorst", BM_ViewsWorst)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_FrameHud", BM_FrameHud)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_FrameOutline", BM_FrameOutline)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_FrameQuestBook", BM_FrameQuestBook)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Flight/default", BM_Flight, DEFAULT_FLIGHT_SPEED)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Flight/fastest", BM_Flight, FASTEST_FLIGHT_SPEED)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete counter;
    delete window; // saves into the scratch directory, which then goes
    window = nullptr;
    mainWindow = nullptr; // or GLUT's exit handler would close it again
    return 0;
}
