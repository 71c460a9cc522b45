#include "render/primitives/CubeMesh.h"

// Four vertices per face so each face has its own texture coordinates; faces in the order
// +z, -z, -x, +x, +y, -y.
GLfloat CubeVertices[144] = {
    // x, y, z, face, u, v
    -0.5f, -0.5f, 0.5f,  0.0f, 0.0f, 0.0f, //
    0.5f,  -0.5f, 0.5f,  0.0f, 1.0f, 0.0f, //
    0.5f,  0.5f,  0.5f,  0.0f, 1.0f, 1.0f, //
    -0.5f, 0.5f,  0.5f,  0.0f, 0.0f, 1.0f, //

    -0.5f, -0.5f, -0.5f, 1.0f, 1.0f, 0.0f, //
    0.5f,  -0.5f, -0.5f, 1.0f, 0.0f, 0.0f, //
    0.5f,  0.5f,  -0.5f, 1.0f, 0.0f, 1.0f, //
    -0.5f, 0.5f,  -0.5f, 1.0f, 1.0f, 1.0f, //

    -0.5f, -0.5f, -0.5f, 3.0f, 0.0f, 0.0f, //
    -0.5f, -0.5f, 0.5f,  3.0f, 1.0f, 0.0f, //
    -0.5f, 0.5f,  0.5f,  3.0f, 1.0f, 1.0f, //
    -0.5f, 0.5f,  -0.5f, 3.0f, 0.0f, 1.0f, //

    0.5f,  -0.5f, -0.5f, 2.0f, 1.0f, 0.0f, //
    0.5f,  -0.5f, 0.5f,  2.0f, 0.0f, 0.0f, //
    0.5f,  0.5f,  0.5f,  2.0f, 0.0f, 1.0f, //
    0.5f,  0.5f,  -0.5f, 2.0f, 1.0f, 1.0f, //

    -0.5f, 0.5f,  -0.5f, 5.0f, 0.0f, 1.0f, //
    0.5f,  0.5f,  -0.5f, 5.0f, 1.0f, 1.0f, //
    0.5f,  0.5f,  0.5f,  5.0f, 1.0f, 0.0f, //
    -0.5f, 0.5f,  0.5f,  5.0f, 0.0f, 0.0f, //

    -0.5f, -0.5f, -0.5f, 4.0f, 0.0f, 0.0f, //
    0.5f,  -0.5f, -0.5f, 4.0f, 1.0f, 0.0f, //
    0.5f,  -0.5f, 0.5f,  4.0f, 1.0f, 1.0f, //
    -0.5f, -0.5f, 0.5f,  4.0f, 0.0f, 1.0f, //
};

// Two triangles per face: (b, b+1, b+2) and (b+2, b+3, b).
GLuint CubeIndices[36] = {
    0,  1,  2,  2,  3,  0,  //
    4,  5,  6,  6,  7,  4,  //
    8,  9,  10, 10, 11, 8,  //
    12, 13, 14, 14, 15, 12, //
    16, 17, 18, 18, 19, 16, //
    20, 21, 22, 22, 23, 20, //
};

CubeMesh::CubeMesh(const glm::vec3& p, const Material& matDef)
    : Mesh(p, CubeVertices, sizeof(CubeVertices), CubeIndices, sizeof(CubeIndices), {3, 1, 2},
           matDef) {}
