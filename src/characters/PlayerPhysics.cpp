/*
 * Runs the player's frame. update first frees a box that is stuck in blocks, then playerPerFrame
 * moves the body through stepBody and carries out a waiting block action from the new position.
 * The collision tests pass on to helpers that take the box or point and the world.
 */
#include <cmath>

#include "characters/Bodies.h"
#include "characters/BodyMotion.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"
#include "world/Chunk.h"

const std::array<glm::vec3, 8> Player::corners = makeBoxCorners(halfWidth, Pheight);
// Stops the build if the player's own sizes, from which corners is made, drift from the BODY_
// constants.
static_assert(Player::halfWidth == BODY_HALF_WIDTH && Player::Pheight == BODY_HEIGHT);

void Player::update(float dt, World& world) {
    liftOutOfBlocks(world);
    playerPerFrame(dt, world);
}

void Player::liftOutOfBlocks(const World& world) {
    if (!canCollide || !collides(position, world)) {
        return;
    }
    // Feet on whole levels: the lowest free one stands on top of whatever held the box.
    glm::vec3 free = position;
    // From a height of 64.3 the first level tried is 65, then 66, and so on below Chunk::SIZE_Y.
    // If none is free the player stays where it is.
    for (free.y = std::floor(position.y) + 1.0f; free.y < Chunk::SIZE_Y; free.y += 1.0f) {
        if (!collides(free, world)) {
            position = free;
            // Vertical speed from before the lift must not carry into the step that follows.
            velocity.y = 0.0f;
            repositionCamera();
            return;
        }
    }
}

void Player::playerPerFrame(float dt, World& world) {
    stepBody(*this, dt, world);
    if (breakPressed) {
        // Cleared before the action and whatever its outcome, so one press gives one attempt.
        breakPressed = false;
        raycastBreakBlock(world, MAX_RANGE);
    }
    requestRedisplay();
}

bool Player::collides(const glm::vec3& pos, const World& world) const {
    return boxCollides(corners, pos, world);
}

bool Player::isSolidBlock(const glm::vec3& worldPos, const World& world) const {
    return isSolidPoint(worldPos, world);
}

void Player::repositionCamera() {
    Position = position + glm::vec3(0.0f, cameraHeightOffset, 0.0f);
}
