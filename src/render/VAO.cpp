/*
 * Wraps a vertex array name and records in it how vertex buffers feed the shader's attributes.
 */
#include "render/VAO.h"

VAO::VAO() {
    glGenVertexArrays(1, &ID);
}

void VAO::LinkAttrib(VBO& vbo, GLuint layout, GLuint numComponents, GLenum type, GLsizeiptr stride,
                     void* offset) {
    vbo.Bind();
    glVertexAttribPointer(layout, static_cast<GLint>(numComponents), type, GL_FALSE,
                          static_cast<GLsizei>(stride), offset);
    glEnableVertexAttribArray(layout);
    // The attribute has already stored the buffer's name in the bound vertex array, so unbinding
    // loses nothing.
    vbo.Unbind();
}

void VAO::Bind() {
    glBindVertexArray(ID);
}

void VAO::Unbind() {
    glBindVertexArray(0);
}

void VAO::Delete() {
    glDeleteVertexArrays(1, &ID);
}
