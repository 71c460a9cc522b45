// The heads-up display's cost per frame at 800 x 600, timed to glFinish: a bare frame, one with
// the display whose text did not change (it only draws), and one whose F3 line changed every
// frame (it also rebuilds and uploads its triangles).
// Run under Xvfb with LP_NUM_THREADS=2 for llvmpipe with two threads.
#include <benchmark/benchmark.h>

#include <string>

#include <GL/glew.h>

#include "app/HudRenderer.h"
#include "support/HiddenGlWindow.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;

// An 800 x 600 colour target standing in for the window, bound while it lives.
class Target {
  public:
    Target() {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glViewport(0, 0, W, H);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &fbo);
    }

  private:
    GLuint fbo = 0;
    GLuint colour = 0;
};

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

// A frame's other work stands in as a full-window clear; the frame ends with glFinish, as the
// game's frames end with the swap. The display's cost is the difference to the bare frame.
void clearFrame() {
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

enum HudCase { NO_HUD = 0, SAME_TEXT = 1, NEW_TEXT = 2 };

void BM_Frame(benchmark::State& state) {
    const auto what = static_cast<HudCase>(state.range(0));
    Target target;
    HudRenderer hud;
    HudLines lines = busyLines();
    hud.draw(lines, W, H, hud.fontTexture());
    glFinish();
    int frame = 0;
    for (auto _ : state) {
        clearFrame();
        if (what == NEW_TEXT) {
            // F3 on while walking: the position changes every frame.
            lines.stats = "124 fps  7.5 ms  x 10.5  y 64.0  z " + std::to_string(frame++);
        }
        if (what != NO_HUD) {
            hud.draw(lines, W, H, hud.fontTexture());
        }
        glFinish();
    }
    if (what == SAME_TEXT && hud.rebuilds() != 1) {
        state.SkipWithError("unchanged text was rebuilt");
    }
}

BENCHMARK(BM_Frame)
    ->ArgName("hud")
    ->Arg(NO_HUD)
    ->Arg(SAME_TEXT)
    ->Arg(NEW_TEXT)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    createHiddenGlWindow("bench_hud");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
