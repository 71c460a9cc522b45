/*
 * Supplies the vertex and index tables of a pyramid and passes them to Mesh.
 */
#include "render/primitives/PyramidMesh.h"

GLfloat Pyramidvertices[40] = {
    // x, y, z, r, g, b, u, v
    -0.5f, 0.0f, 0.5f,  0.83f, 0.70f, 0.44f, 0.0f, 0.0f, //
    -0.5f, 0.0f, -0.5f, 0.83f, 0.70f, 0.44f, 1.0f, 0.0f, //
    0.5f,  0.0f, -0.5f, 0.83f, 0.70f, 0.44f, 0.0f, 0.0f, //
    0.5f,  0.0f, 0.5f,  0.83f, 0.70f, 0.44f, 1.0f, 0.0f, //
    0.0f,  0.8f, 0.0f,  0.92f, 0.86f, 0.76f, 0.5f, 1.0f, //
};

// Index 4 is the apex. All faces share the five vertices, so each corner has one colour and one
// texture coordinate.
GLuint Pyramidindices[18] = {
    0, 1, 2, 0, 2, 3, // base
    0, 1, 4, 1, 2, 4, // sides
    2, 3, 4, 3, 0, 4, //
};

// The sizes 3, 3 and 2 follow the table's columns: 8 floats a vertex, 40 for five.
PyramidMesh::PyramidMesh(const glm::vec3& p, const Material& matDef)
    : Mesh(p, Pyramidvertices, sizeof(Pyramidvertices), Pyramidindices, sizeof(Pyramidindices),
           {3, 3, 2}, matDef) {}
