#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "blocks/BlockIDs.h"

// How the mesher shifts a block's atlas cell per face (faces: 0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y).
enum FaceTypes : int {
    FACE_UNIFORM = 0,    // every face uses the block's own cell
    FACE_TOP_BOTTOM = 1, // top one row further, bottom one row back
    FACE_FRONT = 2,      // the +z face one cell right and one row further
    FACE_TOP_BOTTOM_FRONT = 3,
};

class BlockData {
  public:
    BlockID id{};
    glm::vec2 atlasOffset{};
    std::string name;
    int faceType = FACE_TOP_BOTTOM;
    bool solid{};

    BlockData() = default;
    BlockData(BlockID id, const glm::vec2& atlasOffset, const std::string& name, bool solid,
              int _faceType)
        : id(id), atlasOffset(atlasOffset), name(name), faceType(_faceType), solid(solid) {}

    BlockID getID() const { return id; }
    const glm::vec2& getAtlasOffset() const { return atlasOffset; }
    const std::string& getName() const { return name; }
    bool isSolid() const { return solid; }
};
