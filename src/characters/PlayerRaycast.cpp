/*
 * Carries out the block action along the view ray. In creative mode raycastBreakBlock removes the
 * block it meets or places selectedCBlock in front of it. Otherwise selectedBlock works as a hand
 * for one block, which picks up when empty and puts down when full. aimedBlock follows the same
 * ray and only reports the block.
 */
#include <iostream>
#include <string>

#include "characters/Bodies.h"
#include "characters/ConsoleText.h"
#include "characters/Player.h"
#include "characters/RayMarch.h"
#include "blocks/BlockDataRegistry.h"
#include "world/Notices.h"
#include "world/World.h"

namespace {

// Printed only when the world knows a catalogue with a name for the block.
void printReclaimed(const World& world, BlockID id) {
    // Both tests come before get, so it is asked only for ids the catalogue has.
    if (world.registry == nullptr || !world.registry->exists(id)) {
        return;
    }
    const std::string text = "Reclaimed: " + world.registry->get(id).name;
    printBlockMessage(std::cout, text);
    postNotice(NoticeKind::Block, text);
}

// The screen names the block put down; the terminal keeps its own wording.
void showPlaced(const World& world, BlockID id) {
    if (world.registry != nullptr && world.registry->exists(id)) {
        postNotice(NoticeKind::Block, "Placed: " + world.registry->get(id).name);
    }
}

} // namespace

bool Player::raycastBreakBlock(World& world, float maxDistance) {
    // The eye point that repositionCamera also uses, worked out here from position so that it does
    // not depend on the camera being up to date.
    const glm::vec3 rayOrigin = position + glm::vec3(0.0f, cameraHeightOffset, 0.0f);
    const std::optional<RayHit> ray = marchRay(world, rayOrigin, Orientation, maxDistance);
    if (!ray) {
        postNotice(NoticeKind::Block, NOTHING_IN_REACH);
        return false;
    }
    if (canFly) {
        if (selectedCBlock == BLOCK_AIR) {
            ray->hit.update(BLOCK_AIR);
            // The ray's id was copied when the block was met, so it still names the removed block
            // although the cell now holds air.
            printReclaimed(world, ray->id);
        } else if (placeOutsideBodies(ray->place, selectedCBlock)) {
            showPlaced(world, selectedCBlock);
        }
    } else if (selectedBlock == BLOCK_AIR) {
        selectedBlock = ray->id;
        ray->hit.update(BLOCK_AIR);
        printReclaimed(world, ray->id);
    } else if (const BlockID placed = selectedBlock; placeOutsideBodies(ray->place, placed)) {
        // Reached only when the block was put down; a refused placement leaves it in the hand.
        // placed keeps the id for the notice below.
        selectedBlock = BLOCK_AIR;
        printBlockMessage(std::cout, "Manifested fresh air!");
        showPlaced(world, placed);
    }
    // True means the ray met a block, even if placing one was then refused.
    return true;
}

std::optional<glm::ivec3> Player::aimedBlock(const World& world, float maxDistance) const {
    // Origin, direction and reach have to match raycastBreakBlock, or the block shown as aimed at
    // would not be the one acted on.
    const glm::vec3 rayOrigin = position + glm::vec3(0.0f, cameraHeightOffset, 0.0f);
    const std::optional<RayHit> ray = marchRay(world, rayOrigin, Orientation, maxDistance);
    if (!ray) {
        return std::nullopt;
    }
    return ray->hit.worldBlock();
}
