/*
 * Reads pixels and errors back from GL; readRgb leaves framebuffer 0 bound and the pack alignment
 * at GL's default of 4.
 */
#include "SkyTestSupport.h"

std::vector<unsigned char> readRgb(GLuint framebuffer, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // At alignment 4, a 5-pixel row of 15 bytes would be padded to 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

GLenum firstGlError() {
    GLenum first = glGetError();
    while (glGetError() != GL_NO_ERROR) {
    }
    return first;
}
