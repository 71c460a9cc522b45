#pragma once

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Thin dark lines on the twelve edges of one block cell: the block the player's ray meets.
// Drawn after the world with its depth, so edges behind the block or behind other blocks stay
// hidden; bent with the world's curvature so the lines stay on the block. One draw of 24
// vertices. Needs a current GL context; GLUT thread only.
class BlockOutline {
  public:
    BlockOutline();
    ~BlockOutline();
    BlockOutline(const BlockOutline&) = delete;
    BlockOutline& operator=(const BlockOutline&) = delete;

    // cell: the block's world block coordinates (its minimum corner). Leaves program 0 current.
    void draw(const glm::ivec3& cell, const glm::mat4& camMatrix, const glm::vec3& camPos,
              float k) const;

    bool ready() const { return program != 0; }

  private:
    GLuint program = 0;
    GLint cellLoc = -1;
    GLint camMatrixLoc = -1;
    GLint camPosLoc = -1;
    GLint kLoc = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
};
