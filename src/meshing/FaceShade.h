#pragma once

#include <glm/vec3.hpp>

// The brightness of each face direction (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y), which the mesher
// writes into every vertex of a face. The direction itself travels apart (Chunk::faces), so the
// shade may change without the draw order noticing.
constexpr float FACE_SHADES[6] = {0.9f, 0.8f, 0.7f, 0.6f, 0.4f, 1.0f};
constexpr glm::vec3 FACE_NORMALS[6] = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},
                                       {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};

// The face a shade belongs to, or -1 for a shade no face has: for checks of the mesher's output.
inline int faceOfShade(float shade) {
    for (int face = 0; face < 6; ++face) {
        if (shade == FACE_SHADES[face]) {
            return face;
        }
    }
    return -1;
}
