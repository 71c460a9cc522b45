#pragma once

#include <GL/glew.h>

// Two triangles over clip space with (0, 0) texture coordinates at the bottom-left; serves both
// the hole pass and the composite. GLUT thread only.
class FullScreenQuad {
  public:
    float quadVertices[16];
    unsigned int quadIndices[6];
    GLuint VBO = 0;
    GLuint EBO = 0;
    GLuint VAO = 0;

    FullScreenQuad();
    ~FullScreenQuad();
    FullScreenQuad(const FullScreenQuad&) = delete;
    FullScreenQuad& operator=(const FullScreenQuad&) = delete;
    // Sets no program and no texture; the vertex array stays bound.
    void draw();
};
