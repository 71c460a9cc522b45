#pragma once

#include <array>
#include <cstdint>

#include <GL/glew.h>

// An off-screen RGBA8 colour target standing in for the game's window: bound for drawing and
// reading while it lives, viewport set, the window's blending on, cleared to opaque black.
// Header-only, so that the benchmarks share it without linking the tests' support.
class OffscreenFrame {
  public:
    using Rgba = std::array<std::uint8_t, 4>;

    OffscreenFrame(int width, int height) : height(height) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glViewport(0, 0, width, height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~OffscreenFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &fbo);
    }
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // (x, y) from the top left, as the window's layout counts.
    Rgba pixel(int x, int y) const {
        Rgba p{};
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

  private:
    int height;
    GLuint fbo = 0;
    GLuint colour = 0;
};
