/*
 * Drives a creature by setting the same movement flags a player's keys would set, then letting
 * stepBody move it. Dice choose new flags once per interval, and they hold until the next roll.
 * The feet position is the master: the eye is derived from it, the placing code reads it through a
 * registered pointer, and the drawn body is moved last.
 */
#include "characters/Entity.h"

#include <iostream>

#include "characters/Bodies.h"
#include "characters/BodyMotion.h"
#include "characters/EntityBody.h"
#include "characters/RayMarch.h"
#include "world/RandomGenerator.h"

namespace {

int rollSharedDie(int n) {
    return RandomGenerator::get_instance().get_random_int(n);
}

} // namespace

const std::array<glm::vec3, 8> Entity::corners = makeBoxCorners(halfWidth, Pheight);
// Collision and block placement use separate constants; if they differed, a block could be placed
// where the creature's own collision box already stands.
static_assert(Entity::halfWidth == BODY_HALF_WIDTH && Entity::Pheight == BODY_HEIGHT);

Entity::Entity(int width, int height, glm::vec3 startPos, const std::string& texturePath,
               float jumpHeight, float MAX_RANGE, BlockID selectedBlock, float moveSpeed,
               float entityMovementInterval, int jump_chance_unlikelihood,
               int place_block_chance_unlikelyhood, bool can_place_block)
    : CameraController(width, height, startPos), position(startPos), jumpHeight(jumpHeight),
      MAX_RANGE(MAX_RANGE), selectedBlock(selectedBlock), moveSpeed(moveSpeed),
      entityMovementInterval(entityMovementInterval),
      jump_chance_unlikelihood(jump_chance_unlikelihood),
      place_block_chance_unlikelyhood(place_block_chance_unlikelyhood),
      can_place_block(can_place_block), rollDie(rollSharedDie) {
    // Registers the address of this object's member, which is why the destructor must remove it
    // and copying is deleted.
    addBody(&position);
    std::cout << "Vivuzozove spawned!" << std::endl;
    makeEntityBody(*this, texturePath);
}

Entity::~Entity() {
    removeBody(&position);
    releaseEntityBody(*this);
}

void Entity::mouseMotion(int x, int y) {
    CameraController::mouseMotion(x, y);
}

void Entity::update(float dt, World& world) {
    entityInnerTimer += dt;
    if (entityInnerTimer >= entityMovementInterval) {
        // Reset to zero rather than reduced by the interval, so a long frame causes one decision,
        // not several in a row.
        entityInnerTimer = 0.0f;
        // Opposite directions are rolled independently; when both come up, they cancel out in
        // stepBody.
        moveForward = rollDie(WALK_ODDS) != 0;
        moveBackward = rollDie(WALK_ODDS) != 0;
        moveLeft = rollDie(WALK_ODDS) != 0;
        moveRight = rollDie(WALK_ODDS) != 0;
        jumpPressed = rollDie(jump_chance_unlikelihood) == 0;
        // Drawn even when placing is off, so every creature consumes the same dice.
        const int placeRoll = rollDie(place_block_chance_unlikelyhood);
        if (placeRoll == 0 && can_place_block) {
            // Despite its name, the flag requests one use of the ray below, which places a block
            // unless air is selected.
            breakPressed = true;
        }
    }

    // Moves first, so the ray and the drawn body both start from this frame's position.
    stepBody(*this, dt, world);

    if (breakPressed) {
        breakPressed = false;
        raycastBreakBlock(world, MAX_RANGE);
    }
    moveEntityBody(*this);
}

bool Entity::collides(const glm::vec3& pos, const World& world) const {
    return boxCollides(corners, pos, world);
}

bool Entity::isSolidBlock(const glm::vec3& worldPos, const World& world) const {
    return isSolidPoint(worldPos, world);
}

void Entity::repositionCamera() {
    // With feet at y = 10 the eye is at 11.6.
    Position = position + glm::vec3(0.0f, cameraHeightOffset, 0.0f);
}

bool Entity::raycastBreakBlock(World& world, float maxDistance) {
    const glm::vec3 rayOrigin = position + glm::vec3(0.0f, cameraHeightOffset, 0.0f);
    const std::optional<RayHit> ray = marchRay(world, rayOrigin, Orientation, maxDistance);
    if (!ray) {
        return false;
    }
    if (selectedBlock == BLOCK_AIR) {
        ray->hit.update(BLOCK_AIR);
    } else {
        // Whatever it holds, a creature only ever builds with military blocks.
        placeOutsideBodies(ray->place, BLOCK_MILITARY_BLOCK);
    }
    // True means the ray hit something, even if placing the block was refused.
    return true;
}
