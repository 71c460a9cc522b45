/*
 * Tracks characters by pointers to their feet positions, so movement is seen without any update
 * call. A registered position must therefore stay at its address until it is removed.
 */
#include "characters/Bodies.h"

#include <algorithm>
#include <vector>

#include "characters/WorldCell.h"

namespace {

std::vector<const glm::vec3*>& bodies() {
    static std::vector<const glm::vec3*> feet;
    return feet;
}

} // namespace

void addBody(const glm::vec3* feet) {
    bodies().push_back(feet);
}

void removeBody(const glm::vec3* feet) {
    // Removes every equal pointer, and does nothing if there is none.
    std::erase(bodies(), feet);
}

bool boxOverlapsCell(const glm::vec3& feet, const glm::ivec3& cell) {
    const glm::vec3 low(feet.x - BODY_HALF_WIDTH, feet.y, feet.z - BODY_HALF_WIDTH);
    const glm::vec3 high(feet.x + BODY_HALF_WIDTH, feet.y + BODY_HEIGHT, feet.z + BODY_HALF_WIDTH);
    for (int axis = 0; axis < 3; ++axis) {
        const float from = static_cast<float>(cell[axis]);
        // One separated axis is enough to rule out overlap. Feet at y = 5 do not touch cell y = 4,
        // since 5 >= 4 + 1.
        if (high[axis] <= from || low[axis] >= from + 1.0f) {
            return false;
        }
    }
    return true;
}

bool cellHoldsBody(const glm::ivec3& cell) {
    return std::ranges::any_of(bodies(),
                               [&](const glm::vec3* feet) { return boxOverlapsCell(*feet, cell); });
}

bool placeOutsideBodies(const WorldCell& cell, BlockID id) {
    if (!cell.loaded() || cellHoldsBody(cell.worldBlock())) {
        return false;
    }
    cell.update(id);
    return true;
}
