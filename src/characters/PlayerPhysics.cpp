#include "characters/BodyMotion.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"

const std::array<glm::vec3, 8> Player::corners = makeBoxCorners(halfWidth, Pheight);

void Player::update(float dt, World& world) {
    playerPerFrame(dt, world);
}

void Player::playerPerFrame(float dt, World& world) {
    stepBody(*this, dt, world);
    if (breakPressed) {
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
