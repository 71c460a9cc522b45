// Cost of one black-hole render into an 800 x 600 target, and the steps an average ray takes.
// Run with LP_NUM_THREADS=2 under xvfb-run to match a two-thread software GL.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "HoleViews.h"
#include "characters/CameraController.h"
#include "render/ActiveCamera.h"
#include "sky/BlackHole.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"
#include "sky/ShaderLoader.h"
#include "sky/SkyPasses.h"

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

CameraController* player = nullptr;

struct SkyRig {
    BlackHole hole;
    HoleFBO target{WIDTH, HEIGHT};
    FullScreenQuad quad;

    void render(const HoleView& view) {
        hole.pulsating = view.pulsating;
        player->Orientation = orientationFor(hole.cameraPosition(view.time), view.towardsHole);
        renderHoleInto(hole, target, quad, view.time, WIDTH, HEIGHT);
        glFinish();
    }
};

double renderSeconds(SkyRig& rig, const HoleView& view) {
    const auto start = std::chrono::steady_clock::now();
    rig.render(view);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void runViews(benchmark::State& state, const std::vector<HoleView>& views) {
    SkyRig rig;
    rig.render(views.front()); // the first draw compiles the shader variant
    std::size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(renderSeconds(rig, views[next]));
        next = (next + 1) % views.size();
    }
}

// Every view of both paths in turn: the average cost the game pays every tenth frame.
void BM_HoleRenderAlongPath(benchmark::State& state) {
    runViews(state, pathViews());
}
BENCHMARK(BM_HoleRenderAlongPath)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(32);

// The same views marched as the game does, a tenth of the image per call: ten calls cost about
// one whole render.
void BM_HoleRenderPartAlongPath(benchmark::State& state) {
    SkyRig rig;
    const std::vector<HoleView> views = pathViews();
    rig.render(views.front());
    std::size_t next = 0;
    int part = 0;
    for (auto _ : state) {
        const HoleView& view = views[next];
        rig.hole.pulsating = view.pulsating;
        player->Orientation = orientationFor(rig.hole.cameraPosition(view.time), view.towardsHole);
        if (part == 0) {
            beginHoleImage(rig.hole, rig.target, view.time, WIDTH, HEIGHT);
        }
        const auto start = std::chrono::steady_clock::now();
        renderHolePart(rig.hole, rig.target, rig.quad, part, WIDTH, HEIGHT);
        glFinish();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (++part == HOLE_IMAGE_PARTS) {
            part = 0;
            next = (next + 1) % views.size();
        }
    }
}
BENCHMARK(BM_HoleRenderPartAlongPath)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(320);

// The dearest views: looking at the hole from the steady path.
void BM_HoleRenderFacingHole(benchmark::State& state) {
    std::vector<HoleView> views;
    for (const HoleView& v : pathViews()) {
        if (v.towardsHole && !v.pulsating) {
            views.push_back(v);
        }
    }
    runViews(state, views);
}
BENCHMARK(BM_HoleRenderFacingHole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);

// The counting variant writes steps / NSTEPS into red; averaged over every pixel of every view.
void BM_HoleStepsPerRay(benchmark::State& state) {
    SkyRig rig;
    glDeleteProgram(rig.hole.program);
    std::string source = BlackHole::composeFragmentSource(loadFile(BlackHole::fragmentPath));
    source.insert(source.find('\n') + 1, "#define COUNT_STEPS\n");
    const std::string vertex = loadFile(BlackHole::vertexPath);
    rig.hole.program = createProgram(vertex.c_str(), source.c_str());
    rig.hole.getUniformLocations();

    std::vector<unsigned char> pixels(WIDTH * HEIGHT * 3);
    double meanSteps = 0.0;
    double worstView = 0.0;
    for (auto _ : state) {
        const std::vector<HoleView> views = pathViews();
        double sum = 0.0;
        for (const HoleView& view : views) {
            rig.render(view);
            glBindFramebuffer(GL_FRAMEBUFFER, rig.target.getFBO());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            double viewSum = 0.0;
            for (std::size_t i = 0; i < pixels.size(); i += 3) {
                viewSum += pixels[i] / 255.0 * BlackHole::NSTEPS;
            }
            const double viewMean = viewSum / (WIDTH * HEIGHT);
            worstView = std::max(worstView, viewMean);
            sum += viewMean;
        }
        meanSteps = sum / views.size();
    }
    state.counters["steps_per_ray"] = meanSteps;
    state.counters["worst_view_steps"] = worstView;
}
BENCHMARK(BM_HoleStepsPerRay)->Unit(benchmark::kMillisecond)->Iterations(1);

void createHiddenContext() {
    int argc = 1;
    char name[] = "bench_sky";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("bench_sky");
    glutHideWindow();
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "GLEW could not be initialised\n");
        std::exit(1);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    createHiddenContext();
    // The pass reads its shaders and textures relative to the repository root.
    std::filesystem::current_path(ORVALUNE_SOURCE_DIR);
    auto camera = std::make_unique<CameraController>(WIDTH, HEIGHT, glm::vec3(0.0f));
    player = camera.get();
    setActiveCameraHandler([] { return player; });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
