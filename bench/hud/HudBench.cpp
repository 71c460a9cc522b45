// The heads-up display's cost per frame at 800 x 600, timed to glFinish: the difference between
// a frame with it and one without, with the text unchanged (it only draws) and with the F3 line
// changing every frame (it also rebuilds and uploads its triangles).
// Run under Xvfb with LP_NUM_THREADS=2 for llvmpipe with two threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenFrame.h"
#include "BlockCatalogue.h"
#include "app/HudRenderer.h"
#include "app/QuestBook.h"
#include "render/BlockOutline.h"
#include "sky/FullScreenQuad.h"
#include "sky/ScreenShader.h"
#include "sky/ShaderLoader.h"
#include "support/HiddenGlWindow.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;

// A busy display: every line on, three messages, a tile.
HudLines busyLines() {
    HudLines lines;
    lines.mode = "Creative - collision off";
    lines.held = "Tool: Acid Block";
    lines.showTile = true;
    lines.tile = glm::vec2(4, 2);
    lines.loading = "Loading... 37 chunks";
    lines.stats = "124 fps  7.5 ms  x 10.5  y 64.0  z -3.2";
    for (const char* text :
         {"Reclaimed: Masonry", "Manifested fresh air!", "Machine assembled: Barrel chipper"}) {
        lines.messages.push_back({text, glm::vec4(1.0f, 0.62f, 0.55f, 1.0f)});
    }
    return lines;
}

// The rest of a frame stands in as the game's sky composite: a window-sized texture laid over
// every pixel, so that, as in the game, every part of the window is drawn before the display.
// The frame ends with glFinish, as the game's frames end with the swap. The display's cost is
// the difference to the frame without it.
class Scene {
  public:
    Scene() {
        program = createProgram(SCREEN_VERTEX_SOURCE, SCREEN_FRAGMENT_SOURCE);
        samplerLoc = glGetUniformLocation(program, "screenTexture");
        std::vector<unsigned char> texels(W * H * 3);
        for (std::size_t i = 0; i < texels.size(); ++i) {
            texels[i] = static_cast<unsigned char>(i * 7 % 251);
        }
        glGenTextures(1, &image);
        glBindTexture(GL_TEXTURE_2D, image);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, W, H, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~Scene() {
        glDeleteTextures(1, &image);
        glDeleteProgram(program);
    }
    void draw() {
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, image);
        glUniform1i(samplerLoc, 0);
        quad.draw();
        glUseProgram(0);
    }

  private:
    FullScreenQuad quad;
    GLuint program = 0;
    GLint samplerLoc = -1;
    GLuint image = 0;
};

double elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Each iteration draws a frame without the display and then one with it, back to back, so that
// the shared machine's drift hits both alike; hud_ms is the median of the differences.
// Argument 0: the text stays as it was (the display only draws); 1: the F3 line changes every
// frame, as while walking (it also rebuilds and uploads).
void BM_HudCost(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    OffscreenFrame target(W, H);
    Scene scene;
    HudRenderer hud;
    HudLines lines = busyLines();
    // The font texture stands in for the block atlas: any image of 16 x 10 cells gives the tile.
    hud.draw(lines, W, H, hud.fontTexture());
    glFinish();
    std::vector<double> bareFrames;
    std::vector<double> differences;
    int frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.draw();
        glFinish();
        const double bare = elapsedMs(start);
        bareFrames.push_back(bare);
        start = std::chrono::steady_clock::now();
        scene.draw();
        if (changing) {
            lines.stats = "124 fps  7.5 ms  x 10.5  y 64.0  z " + std::to_string(frame++);
        }
        hud.draw(lines, W, H, hud.fontTexture());
        glFinish();
        differences.push_back(elapsedMs(start) - bare);
    }
    if (!changing && hud.rebuilds() != 1) {
        state.SkipWithError("unchanged text was rebuilt");
    }
    state.counters["hud_ms"] = median(differences);
    state.counters["scene_ms"] = median(bareFrames);
}

BENCHMARK(BM_HudCost)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The quest book against the busy display it replaces while open: book_ms is the median of a
// frame with the book open less one with the busy display. Argument 0: the book closed (the
// display as before, with the book at hand); 1: open on the destructor's page, the fullest.
void BM_QuestBook(benchmark::State& state) {
    const bool open = state.range(0) != 0;
    OffscreenFrame target(W, H);
    Scene scene;
    HudRenderer busy;
    HudRenderer hud;
    const BlockCatalogue catalogue;
    const QuestBook book = QuestBook::fromCatalogue(catalogue.registry);
    const HudLines before = busyLines();
    HudLines lines = busyLines();
    if (open) {
        lines = HudLines{};
        lines.panel = HudPanel::QuestBook;
        lines.bookPage = book.pages() - 1;
        lines.assembled.assign(static_cast<std::size_t>(book.pages()), true);
    }
    busy.draw(before, W, H, busy.fontTexture());
    hud.draw(lines, W, H, hud.fontTexture(), &book);
    glFinish();
    std::vector<double> differences;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.draw();
        busy.draw(before, W, H, busy.fontTexture());
        glFinish();
        const double withBusy = elapsedMs(start);
        start = std::chrono::steady_clock::now();
        scene.draw();
        hud.draw(lines, W, H, hud.fontTexture(), &book);
        glFinish();
        differences.push_back(elapsedMs(start) - withBusy);
    }
    state.counters["book_ms"] = median(differences);
}

BENCHMARK(BM_QuestBook)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The aimed block's outline: a frame with it less one without, the block a few steps ahead.
void BM_BlockOutline(benchmark::State& state) {
    OffscreenFrame target(W, H);
    Scene scene;
    BlockOutline outline;
    const glm::vec3 eye(0.5f, 66.6f, 0.5f);
    const glm::mat4 camMatrix =
        glm::perspective(glm::radians(90.0f), static_cast<float>(W) / H, 0.1f, 400.0f) *
        glm::lookAt(eye, glm::vec3(0.5f, 64.5f, 3.5f), glm::vec3(0, 1, 0));
    std::vector<double> differences;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.draw();
        glFinish();
        const double bare = elapsedMs(start);
        start = std::chrono::steady_clock::now();
        scene.draw();
        outline.draw(glm::ivec3(0, 64, 3), camMatrix, eye, 0.0f);
        glFinish();
        differences.push_back(elapsedMs(start) - bare);
    }
    state.counters["outline_ms"] = median(differences);
}

BENCHMARK(BM_BlockOutline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    createHiddenGlWindow("bench_hud");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
