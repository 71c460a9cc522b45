#pragma once

#include <GL/glew.h>

#include "app/HudCanvas.h"

// Draws the heads-up display over the finished scene: the panels as opaque quads from one
// canvas texture painted on the CPU (app/HudCanvas.h), then the held block's tile. The canvas
// is repainted and its panels uploaded only when a line of text or the window size changed;
// other frames only draw. Needs a current GLUT context (the font is rendered from freeglut's
// bitmap font once, at construction). Main (GLUT) thread only.
class HudRenderer {
  public:
    HudRenderer();
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    // atlas: the block atlas texture the held tile is cut from (0 draws no tile).
    void draw(const HudLines& lines, int width, int height, GLuint atlas);

    int rebuilds() const { return rebuildCount; }
    GLuint fontTexture() const { return font; }

  private:
    struct Batch {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertices = 0;
    };

    void rebuild(const HudLines& lines, int width, int height);
    void uploadCanvas();
    static void upload(Batch& batch, const std::vector<float>& data);
    static void drawBatch(const Batch& batch, GLuint texture);

    GLuint program = 0;
    GLint screenLoc = -1;
    GLint textureLoc = -1;
    GLuint font = 0;
    FontInk ink;
    HudCanvas canvas;
    GLuint canvasTexture = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    Batch panels;
    Batch tile;
    HudLines shown;
    int shownWidth = -1;
    int shownHeight = -1;
    int rebuildCount = 0;
};
