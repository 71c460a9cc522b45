#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "characters/BoxCollider.h"

class World;

// The walking physics the player and the creatures share. Body is a character with the movement
// flags, position, velocity, acceleration, onGround, canFly, canCollide, jumpHeight, moveSpeed
// and collides(). Main thread only.

constexpr float GRAVITY = -9.8f; // units per second squared

// Movement from the flags, jump, gravity or flight, then the X, Y and Z moves, each dropped
// whole when the box would enter a block; finally the eye follows the feet.
template <class Body> void stepBody(Body& body, float dt, const World& world) {
    glm::vec3 moveDir(0.0f);
    const glm::vec3 level(body.Orientation.x, 0.0f, body.Orientation.z);
    // Looking straight down or up leaves no horizontal heading: the keys then walk nowhere
    // instead of turning the position into NaN.
    if (glm::length(level) > 0.0f) {
        const glm::vec3 forward = glm::normalize(level);
        const glm::vec3 right = glm::normalize(glm::cross(forward, body.Up));
        if (body.moveForward) {
            moveDir += forward;
        }
        if (body.moveBackward) {
            moveDir -= forward;
        }
        if (body.moveRight) {
            moveDir += right;
        }
        if (body.moveLeft) {
            moveDir -= right;
        }
        if (glm::length(moveDir) > 0.0f) {
            moveDir = glm::normalize(moveDir);
        }
    }

    if (body.jumpPressed && body.onGround) {
        body.velocity.y = body.jumpHeight;
        body.onGround = false;
    }
    body.velocity.x = moveDir.x * body.moveSpeed;
    body.velocity.z = moveDir.z * body.moveSpeed;
    body.acceleration.y = GRAVITY;
    if (body.canFly) {
        body.velocity.y = body.jumpPressed ? body.jumpHeight : 0.0f;
        // Only the player can sink on purpose; rising and sinking together hover.
        if constexpr (requires { body.descendPressed; }) {
            if (body.descendPressed) {
                body.velocity.y -= body.jumpHeight;
            }
        }
    } else {
        body.velocity += body.acceleration * dt;
    }
    body.onGround = false;

    const auto blocked = [&](const glm::vec3& testPos) {
        return body.canCollide && body.collides(testPos, world);
    };
    // One axis at a time: a move that would put the box into a block is dropped whole.
    const auto moveAlong = [&](int axis) {
        glm::vec3 testPos = body.position;
        testPos[axis] += body.velocity[axis] * dt;
        if (blocked(testPos)) {
            return false;
        }
        body.position[axis] = testPos[axis];
        return true;
    };
    if (!moveAlong(0)) {
        body.velocity.x = 0.0f;
    }
    if (!moveAlong(1)) {
        if (body.velocity.y < 0.0f) {
            body.onGround = true;
        }
        body.velocity.y = 0.0f;
    }
    if (!moveAlong(2)) {
        body.velocity.z = 0.0f;
    }

    body.repositionCamera();
}
