/*
 * Tests a character's box by looking up the block under each corner, stopping at the first solid
 * one.
 */
#include "characters/BoxCollider.h"

#include "blocks/BlockProperties.h"
#include "characters/WorldCell.h"

bool isSolidPoint(const glm::vec3& worldPos, const World& world) {
    const WorldCell cell = cellAt(worldPos, world);
    if (!cell.inWorld()) {
        return true;
    }
    return cell.loaded() && collidable(cell.block());
}

bool boxCollides(const BoxCorners& corners, const glm::vec3& feet, const World& world) {
    for (const glm::vec3& corner : corners) {
        // Corners are offsets from the feet, so a position can be tried before moving there.
        if (isSolidPoint(feet + corner, world)) {
            return true;
        }
    }
    return false;
}
