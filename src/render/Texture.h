#pragma once

#include <GL/glew.h>

#include "render/Shader.h"

// A 2D texture decoded from an image file (nearest filtering, repeat); grey images are widened
// to RGB or RGBA. GLUT thread only.
class Texture {
  public:
    GLuint ID = 0;
    GLuint type = 0;

    Texture(const char* image, GLenum texType, GLenum slot, GLenum pixelType);

    // Sets an integer uniform of shader (it stays current afterwards).
    void texUnit(Shader& shader, const char* uniform, GLuint unit);
    void Bind();
    void Unbind();
    void Delete();
};
