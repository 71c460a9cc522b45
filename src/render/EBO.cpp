/*
 * Uploads an index array into a GL element buffer and keeps the number of indices, because draw
 * calls want that count and not bytes.
 */
#include "render/EBO.h"

#include <cstddef>

EBO::EBO(GLuint* indices, GLsizeiptr size)
    : count(static_cast<GLsizei>(static_cast<std::size_t>(size) / sizeof(GLuint))) {
    glGenBuffers(1, &ID);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ID);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, size, indices, GL_STATIC_DRAW);
}

void EBO::Bind() {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ID);
}

void EBO::Unbind() {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void EBO::Delete() {
    glDeleteBuffers(1, &ID);
}
