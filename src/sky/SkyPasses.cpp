#include "sky/SkyPasses.h"

#include "sky/BlackHole.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"

namespace {

// Parts are dealt tile by tile along diagonals of a grid, so the dear tiles around the hole fall
// to different parts. Tile edges at even pixels keep each 2 x 2 block of pixels, over which the
// shader's texture lookups take their derivatives, inside one tile.
constexpr int GRID = HOLE_IMAGE_PARTS;
constexpr int DIAGONAL_STEP = 3;

int evenEdge(int i, int size) {
    return (i * size / GRID) & ~1;
}

} // namespace

void renderHoleInto(BlackHole& hole, HoleFBO& target, FullScreenQuad& quad, float time, int width,
                    int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFBO());
    glViewport(0, 0, width, height);
    hole.preDraw();
    hole.setUniforms(time, static_cast<float>(width), static_cast<float>(height));
    glClear(GL_COLOR_BUFFER_BIT);
    quad.draw();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void beginHoleImage(BlackHole& hole, HoleFBO& target, float time, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFBO());
    glViewport(0, 0, width, height);
    hole.preDraw();
    hole.setUniforms(time, static_cast<float>(width), static_cast<float>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void renderHolePart(BlackHole& hole, HoleFBO& target, FullScreenQuad& quad, int part, int width,
                    int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFBO());
    glViewport(0, 0, width, height);
    glUseProgram(hole.program);
    // The uniforms stay in the program from beginHoleImage; the samplers' units are bound again
    // in case anything drew with those units since.
    const GLuint textures[3] = {hole.bgTex, hole.starTex, hole.diskTex};
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE3 + i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
    }
    glEnable(GL_SCISSOR_TEST);
    for (int row = 0; row < GRID; ++row) {
        const int column = ((part - DIAGONAL_STEP * row) % GRID + GRID) % GRID;
        const int x0 = evenEdge(column, width), x1 = evenEdge(column + 1, width);
        const int y0 = evenEdge(row, height), y1 = evenEdge(row + 1, height);
        // The last column and row reach the edge, whatever the rounding.
        glScissor(x0, y0, (column == GRID - 1 ? width : x1) - x0,
                  (row == GRID - 1 ? height : y1) - y0);
        quad.draw();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void compositeSky(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                  FullScreenQuad& quad, int width, int height) {
    glViewport(0, 0, width, height);
    glUseProgram(screenProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.getTexture());
    glUniform1i(screenTextureLoc, 0);
    quad.draw();
    glUseProgram(0);
}

void compositeSkyBehind(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                        FullScreenQuad& quad, int width, int height) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1.0, 1.0); // every sky fragment lies on the far plane
    compositeSky(screenProgram, screenTextureLoc, target, quad, width, height);
    glDepthRange(0.0, 1.0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}
