#pragma once

#include <GL/glew.h>

// A GL_ELEMENT_ARRAY_BUFFER of 32-bit indices. GLUT thread only.
class EBO {
  public:
    GLuint ID = 0;
    GLsizei count = 0; // number of indices: the byte size divided by 4

    // Creates, binds and fills the buffer; left bound, so the bound VAO records it.
    EBO(GLuint* indices, GLsizeiptr size);

    void Bind();
    void Unbind();
    void Delete();
};
