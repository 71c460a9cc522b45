#include "sky/SkyPasses.h"

#include "sky/BlackHole.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"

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
