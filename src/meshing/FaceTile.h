#pragma once

#include <glm/vec2.hpp>

#include "blocks/BlockData.h"

// The atlas cell a block shows on one face (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y): its own cell,
// moved for the faces its face-texturing mode sets apart.
inline glm::vec2 faceTile(const glm::vec2& base, int faceType, int face) {
    constexpr int FACE_POS_Z = 0;
    constexpr int FACE_NEG_Y = 4;
    constexpr int FACE_POS_Y = 5;
    const bool topBottom = faceType == FACE_TOP_BOTTOM || faceType == FACE_TOP_BOTTOM_FRONT;
    const bool front = faceType == FACE_FRONT || faceType == FACE_TOP_BOTTOM_FRONT;
    if (topBottom && face == FACE_POS_Y) {
        return base + glm::vec2(0.0f, 1.0f);
    }
    if (topBottom && face == FACE_NEG_Y) {
        return base + glm::vec2(0.0f, -1.0f);
    }
    if (front && face == FACE_POS_Z) {
        return base + glm::vec2(1.0f, 1.0f);
    }
    return base;
}
