#pragma once

#include <GL/glew.h>

// A GL_ARRAY_BUFFER. Copies share the name; only Delete releases it. GLUT thread only.
class VBO {
  public:
    GLuint ID = 0;

    // Creates, binds and fills the buffer (size in bytes, GL_STATIC_DRAW); leaves it bound.
    VBO(GLfloat* vertices, GLsizeiptr size);

    void Bind();
    void Unbind();
    void Delete();
};
