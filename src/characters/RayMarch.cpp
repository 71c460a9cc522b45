/*
 * Finds the first block along a ray by testing points RAY_STEP apart, remembering the last air
 * cell so that a caller can place a block in front of the hit.
 */
#include "characters/RayMarch.h"

#include <glm/geometric.hpp>

std::optional<RayHit> marchRay(const World& world, const glm::vec3& origin,
                               const glm::vec3& direction, float maxDistance) {
    // With unit length, t is a distance in blocks. A zero direction cannot be normalised, so it
    // must not be passed.
    const glm::vec3 rayDir = glm::normalize(direction);
    WorldCell lastAirPos;
    for (float t = 0.0f; t <= maxDistance; t += RAY_STEP) {
        const WorldCell cell = cellAt(origin + rayDir * t, world);
        if (!cell.inWorld() || !cell.loaded()) {
            continue;
        }
        const BlockID id = cell.block();
        if (id == BLOCK_AIR) {
            lastAirPos = cell;
            continue;
        }
        // lastAirPos has no chunk until an air cell is met, for instance when the ray starts
        // inside a block.
        return RayHit{cell, lastAirPos.loaded() ? lastAirPos : cell, id};
    }
    return std::nullopt;
}
