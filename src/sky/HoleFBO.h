#pragma once

#include <GL/glew.h>

// The off-screen colour target the hole is rendered into (RGB, no depth). GLUT thread only.
class HoleFBO {
  public:
    GLuint fbo = 0;
    GLuint blackholeTex = 0;

    HoleFBO(int width, int height);
    ~HoleFBO();
    HoleFBO(const HoleFBO&) = delete;
    HoleFBO& operator=(const HoleFBO&) = delete;

    GLuint getFBO() const { return fbo; }
    GLuint getTexture() const { return blackholeTex; }
};
