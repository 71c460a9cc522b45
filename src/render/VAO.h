#pragma once

#include <GL/glew.h>

#include "render/VBO.h"

// A vertex array object. GLUT thread only.
class VAO {
  public:
    struct NoName {};

    GLuint ID = 0;

    VAO();
    // Holds no vertex array and makes no GL call.
    explicit VAO(NoName) {}

    // The caller has bound this VAO; leaves no GL_ARRAY_BUFFER bound.
    void LinkAttrib(VBO& vbo, GLuint layout, GLuint numComponents, GLenum type, GLsizeiptr stride,
                    void* offset);
    void Bind();
    void Unbind();
    void Delete();
};
