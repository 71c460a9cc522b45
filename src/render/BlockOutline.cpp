/*
 * Draws a block cell's edges as GL lines with a small shader program of its own. The constructor
 * builds the program and uploads the unit cube's edges once; draw then only sets uniforms, so one
 * buffer serves every cell. If the program cannot be built, the object stays empty and draw does
 * nothing.
 */
#include "render/BlockOutline.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/ShaderBuild.h"

namespace {

// The corner is stretched about the cell's centre: with MARGIN 0.004, corner 0 lands at cell -
// 0.004 and corner 1 at cell + 1.004. The drop of k times the squared horizontal distance has to
// match the chunk shader's, or the lines drift off distant blocks.
const char* const OUTLINE_VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec3 aCorner; // 0 or 1 per axis
uniform vec3 cell;
uniform mat4 camMatrix;
uniform vec3 camPos;
uniform float k;
// Just outside the cell, so the lines win the depth test against the block's own faces.
const float MARGIN = 0.004;
void main() {
    vec3 world = cell + aCorner * (1.0 + 2.0 * MARGIN) - vec3(MARGIN);
    // As the chunk shader bends the ground away from the viewer.
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * vec4(world, 1.0);
}
)";

// The alpha of 0.85 only shows through where the caller has blending enabled, as draw does not set
// it.
const char* const OUTLINE_FRAGMENT_SOURCE = R"(#version 330 core
out vec4 FragColor;
void main() {
    FragColor = vec4(0.04, 0.04, 0.05, 0.85);
}
)";

// The cube's twelve edges as pairs of corners.
constexpr float EDGES[24][3] = {
    {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1},
    {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1},
    {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1},
};

} // namespace

BlockOutline::BlockOutline() {
    program =
        buildProgramFromSources(OUTLINE_VERTEX_SOURCE, OUTLINE_FRAGMENT_SOURCE, "Block outline");
    if (program == 0) {
        return;
    }
    cellLoc = glGetUniformLocation(program, "cell");
    camMatrixLoc = glGetUniformLocation(program, "camMatrix");
    camPosLoc = glGetUniformLocation(program, "camPos");
    kLoc = glGetUniformLocation(program, "k");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof EDGES, EDGES, GL_STATIC_DRAW);
    // The vertex array records the buffer bound at this call, so the buffer can be unbound
    // afterwards and draw needs to bind only the vertex array.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

BlockOutline::~BlockOutline() {
    // GL ignores the name 0 in these calls, so this also holds when the constructor returned
    // early.
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}

void BlockOutline::draw(const glm::ivec3& cell, const glm::mat4& camMatrix, const glm::vec3& camPos,
                        float k) const {
    if (program == 0) {
        return;
    }
    glUseProgram(program);
    glUniform3f(cellLoc, static_cast<float>(cell.x), static_cast<float>(cell.y),
                static_cast<float>(cell.z));
    glUniformMatrix4fv(camMatrixLoc, 1, GL_FALSE, glm::value_ptr(camMatrix));
    glUniform3fv(camPosLoc, 1, glm::value_ptr(camPos));
    glUniform1f(kLoc, k);
    glDepthMask(GL_FALSE); // the lines hide nothing drawn after them
    glBindVertexArray(vao);
    glDrawArrays(GL_LINES, 0, 24);
    glBindVertexArray(0);
    // Depth writes are left on whatever they were before, so a caller that had them off must turn
    // them off again.
    glDepthMask(GL_TRUE);
    glUseProgram(0);
}
