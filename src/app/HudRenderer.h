#pragma once

#include <GL/glew.h>

#include "app/HudCanvas.h"

// Draws the heads-up display over the finished scene: its panels, held tile included, as opaque
// quads from one canvas texture painted on the CPU (app/HudCanvas.h), in one draw. The canvas
// is repainted and its panels uploaded only when a line of text, the window size or the atlas
// changed; other frames only draw. Needs a current GLUT context (the font is rendered from
// freeglut's bitmap font once, at construction; the atlas is read back once). Main (GLUT)
// thread only.
class HudRenderer {
  public:
    HudRenderer();
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    // atlas: the block atlas texture the held tile is cut from (0 paints no tile). Its first
    // level is read back when it is first given; a new texture name is read again.
    // book: what an open quest book shows (null: an open book shows nothing). It must stay the
    // same object while it is drawn: a change inside it is not noticed.
    // beforeWorld: drawn into the cleared frame before the world, with the nearest depth, so
    // that nothing drawn after shows through the panels (the display is opaque) and the pixels
    // under them are never shaded. Leaves depth testing on with GL_LESS and depth writes on.
    void draw(const HudLines& lines, int width, int height, GLuint atlas,
              const QuestBook* book = nullptr, bool beforeWorld = false);

    int rebuilds() const { return rebuildCount; }
    GLuint fontTexture() const { return font; }

  private:
    void rebuild(const HudLines& lines, int width, int height, const QuestBook* book);
    void uploadCanvas();
    void useAtlas(GLuint atlas);

    GLuint program = 0;
    GLint screenLoc = -1;
    GLint textureLoc = -1;
    GLuint font = 0;
    FontInk ink;
    GLuint atlasName = 0;
    HudAtlas atlasImage;
    HudCanvas canvas;
    GLuint canvasTexture = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei vertices = 0;
    HudLines shown;
    int shownWidth = -1;
    int shownHeight = -1;
    int rebuildCount = 0;
};
