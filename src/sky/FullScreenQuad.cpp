/*
 * Uploads a fixed square once at construction and redraws it on request. The vertex array records
 * the attribute layout and the index buffer, so a draw only has to bind that one object.
 * Construction, drawing and destruction all need the GL context current.
 */
#include "sky/FullScreenQuad.h"

#include <algorithm>
#include <iterator>

namespace {
// x, y in clip space, then u, v.
constexpr float CORNERS[16] = {
    -1.0f, -1.0f, 0.0f, 0.0f, //
    1.0f,  -1.0f, 1.0f, 0.0f, //
    1.0f,  1.0f,  1.0f, 1.0f, //
    -1.0f, 1.0f,  0.0f, 1.0f, //
};
// Both triangles run counter-clockwise and share the diagonal between corners 2 and 0.
constexpr unsigned int TRIANGLES[6] = {0, 1, 2, 2, 3, 0};
} // namespace

FullScreenQuad::FullScreenQuad() {
    std::copy(std::begin(CORNERS), std::end(CORNERS), quadVertices);
    std::copy(std::begin(TRIANGLES), std::end(TRIANGLES), quadIndices);

    glGenVertexArrays(1, &VAO);
    glGenBuffers(1, &VBO);
    glGenBuffers(1, &EBO);
    glBindVertexArray(VAO);
    glBindBuffer(GL_ARRAY_BUFFER, VBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadVertices), quadVertices, GL_STATIC_DRAW);
    // This binding is stored in the bound vertex array, so VAO has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, EBO);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);

    const GLsizei stride = 4 * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    // Each vertex takes 16 bytes, and u, v start 8 bytes in, after x and y.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(1);
}

void FullScreenQuad::draw() {
    glBindVertexArray(VAO);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

FullScreenQuad::~FullScreenQuad() {
    glDeleteVertexArrays(1, &VAO);
    glDeleteBuffers(1, &VBO);
    glDeleteBuffers(1, &EBO);
}
