#pragma once

#include <glm/vec2.hpp>

#include "blocks/BlockIDs.h"

// One cell of a mesher slice mask: the face a block shows there, or empty (id 0). Plain value,
// any thread.
struct FaceInfo {
    BlockID id = BLOCK_AIR;
    glm::vec2 atlas{0.0f, 0.0f};
    int faceType = 0;

    // Only faces that look the same may merge into one rectangle.
    bool operator==(const FaceInfo& other) const {
        return id == other.id && faceType == other.faceType && atlas.x == other.atlas.x &&
               atlas.y == other.atlas.y;
    }
    bool empty() const { return id == BLOCK_AIR; }
};
