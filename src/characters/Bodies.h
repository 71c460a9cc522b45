#pragma once

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"

struct WorldCell;

// Where every character stands, so that no placed block lands inside a player or a creature.
// Characters enter themselves on construction and leave on destruction. Main thread only.

constexpr float BODY_HALF_WIDTH = 0.3f; // the 0.6 x 1.8 x 0.6 box all characters share
constexpr float BODY_HEIGHT = 1.8f;

void addBody(const glm::vec3* feet);
void removeBody(const glm::vec3* feet);

// True when the block cell (world block coordinates) overlaps the box of a character whose feet
// are at feet. Touching faces do not overlap: a player standing on a cell is not inside it.
bool boxOverlapsCell(const glm::vec3& feet, const glm::ivec3& cell);
// True when the cell overlaps any registered character's box.
bool cellHoldsBody(const glm::ivec3& cell);
// Writes id into the cell unless a character stands in it; false when the block was refused.
bool placeOutsideBodies(const WorldCell& cell, BlockID id);
