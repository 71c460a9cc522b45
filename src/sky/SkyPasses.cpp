#include "sky/SkyPasses.h"

#include <functional>

#include "sky/BlackHole.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"

namespace {

// Parts are dealt square tile by tile along diagonals of the tile grid, so the dear tiles
// around the hole fall to different parts. The tiles match the squares a software rasteriser
// bins its work in (64 pixels), so no square is set up for two parts; their even edges keep
// each 2 x 2 block of pixels, over which the shader's texture lookups take their derivatives,
// inside one tile.
constexpr int TILE = 64;
constexpr int DIAGONAL_STEP = 3;

// The screen program over the window, sampling target's image from unit 0.
void useSkyImage(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target, int width,
                 int height) {
    glViewport(0, 0, width, height);
    glUseProgram(screenProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.getTexture());
    glUniform1i(screenTextureLoc, 0);
}

} // namespace

bool inHolePart(int column, int row, int part) {
    return (column + DIAGONAL_STEP * row) % HOLE_IMAGE_PARTS == part;
}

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
    // No clear: a square the parts skip keeps the image last marched there, and a clear would
    // leave it holding the clear colour for the next turn of the camera to reveal.
    glUseProgram(hole.program);
    hole.setUniforms(time, static_cast<float>(width), static_cast<float>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void renderHolePart(BlackHole& hole, HoleFBO& target, FullScreenQuad& quad, int part, int width,
                    int height, const std::function<bool(int column, int row)>& wanted) {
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
    for (int row = 0; row * TILE < height; ++row) {
        for (int column = 0; column * TILE < width; ++column) {
            if (inHolePart(column, row, part) && (!wanted || wanted(column, row))) {
                glScissor(column * TILE, row * TILE, TILE, TILE);
                quad.draw();
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void compositeSky(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                  FullScreenQuad& quad, int width, int height) {
    useSkyImage(screenProgram, screenTextureLoc, target, width, height);
    quad.draw();
    glUseProgram(0);
}

void beginSkyBehind(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target, int width,
                    int height) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1.0, 1.0); // every sky fragment lies on the far plane
    // The image has no alpha, so blending would give each pixel the texel as it is: without it
    // a software rasteriser need not read the window's colour back.
    glDisable(GL_BLEND);
    useSkyImage(screenProgram, screenTextureLoc, target, width, height);
}

void endSkyBehind() {
    glEnable(GL_BLEND);
    glUseProgram(0);
    glDepthRange(0.0, 1.0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}
