/*
 * Draws boxes as bare cubes under occlusion queries to learn which of them the current depth
 * buffer leaves in sight. The first usable call builds the program and the cube, and has to return
 * true before a batch starts. A batch is then begin, one add per box, and finish, after which
 * shows answers by the order of adding. Query names are kept and reused from batch to batch.
 */
#include "render/OcclusionBoxes.h"

#include <array>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/ShaderBuild.h"

namespace {

const char* const BOX_VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec3 aCorner; // 0 or 1 per axis
uniform vec3 boxMin;
uniform vec3 boxMax;
uniform mat4 camMatrix;
void main() {
    gl_Position = camMatrix * vec4(mix(boxMin, boxMax, aCorner), 1.0);
}
)";

// Nothing is written: only the depth test's verdict counts.
const char* const BOX_FRAGMENT_SOURCE = R"(#version 330 core
void main() {
}
)";

// The unit cube's twelve triangles, each wound counter-clockwise seen from outside, so back
// faces can be culled.
std::array<float, 36 * 3> cubeTriangles() {
    std::array<float, 36 * 3> out{};
    std::size_t n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            // u and v are the two axes that span the face, taken cyclically: for axis 1 they are 2
            // and 0.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            glm::vec3 corner[4];
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int c = 0; c < 4; ++c) {
                corner[c][axis] = static_cast<float>(side);
                corner[c][u] = uv[c][0];
                corner[c][v] = uv[c][1];
            }
            glm::vec3 outward(0.0f);
            outward[axis] = side == 0 ? -1.0f : 1.0f;
            // The corner order gives a normal along the positive axis, so faces on side 0 need
            // turning. For axis 0, side 0 the cross product is (1, 0, 0) against an outward (-1,
            // 0, 0); the dot product is -1, and swapping corners 1 and 3 reverses the winding.
            if (glm::dot(glm::cross(corner[1] - corner[0], corner[2] - corner[0]), outward) < 0) {
                std::swap(corner[1], corner[3]);
            }
            for (const int c : {0, 1, 2, 2, 3, 0}) {
                for (int k = 0; k < 3; ++k) {
                    out[n++] = corner[c][k];
                }
            }
        }
    }
    return out;
}

} // namespace

void OcclusionBoxes::build() {
    // Set before the attempt, so a failed build is not tried again; program then stays 0 and
    // usable keeps returning false.
    built = true;
    program = buildProgramFromSources(BOX_VERTEX_SOURCE, BOX_FRAGMENT_SOURCE, "Occlusion box");
    if (program == 0) {
        return;
    }
    minLoc = glGetUniformLocation(program, "boxMin");
    maxLoc = glGetUniformLocation(program, "boxMax");
    const std::array<float, 36 * 3> cube = cubeTriangles();
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cube), cube.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool OcclusionBoxes::usable() {
    if (!built) {
        build();
    }
    return program != 0;
}

void OcclusionBoxes::begin(const glm::mat4& camMatrix) {
    // Restarts the numbering, so the next box takes query 0 again.
    used = 0;
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "camMatrix"), 1, GL_FALSE,
                       glm::value_ptr(camMatrix));
    glBindVertexArray(vao);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
}

void OcclusionBoxes::add(const glm::vec3& min, const glm::vec3& max) {
    // Query names grow by doubling, from 64 to 128 and so on; only the added ones are generated,
    // and the earlier names keep their places.
    if (used == queries.size()) {
        const std::size_t grown = queries.empty() ? 64 : queries.size() * 2;
        const std::size_t had = queries.size();
        queries.resize(grown);
        glGenQueries(static_cast<GLsizei>(grown - had), queries.data() + had);
    }
    glUniform3fv(minLoc, 1, glm::value_ptr(min));
    glUniform3fv(maxLoc, 1, glm::value_ptr(max));
    glBeginQuery(GL_ANY_SAMPLES_PASSED, queries[used]);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glEndQuery(GL_ANY_SAMPLES_PASSED);
    ++used;
}

void OcclusionBoxes::finish() {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Sized to this batch alone, since queries may hold more names than were used.
    shown.assign(used, true);
    for (std::size_t i = 0; i < used; ++i) {
        GLuint any = 1;
        // Asking for GL_QUERY_RESULT waits until the GPU has the answer. Reading after the last
        // box lets the GPU work through the whole batch instead of stalling at each one.
        glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT, &any);
        shown[i] = any != 0;
    }
}
