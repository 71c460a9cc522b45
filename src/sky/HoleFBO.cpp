/*
 * Builds a framebuffer around one colour texture whose size is fixed at construction, and frees
 * both together.
 */
#include "sky/HoleFBO.h"

#include <iostream>

HoleFBO::HoleFBO(int width, int height) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);

    glGenTextures(1, &blackholeTex);
    glBindTexture(GL_TEXTURE_2D, blackholeTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, while GL's default minifying filter expects mipmaps; without
    // this line it would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blackholeTex, 0);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::cout << "FBO NOT COMPLETE!" << std::endl;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

HoleFBO::~HoleFBO() {
    glDeleteTextures(1, &blackholeTex);
    glDeleteFramebuffers(1, &fbo);
}
