#pragma once

#include <array>

#include <glm/vec3.hpp>

class World;

// The collision box shared by the player and the creatures: eight probe points around the feet.
// Main thread only (reads the world's chunk map).

using BoxCorners = std::array<glm::vec3, 8>;

// The four bottom corners, then the four top ones, each (+-halfWidth, 0 or height, +-halfWidth).
constexpr BoxCorners makeBoxCorners(float halfWidth, float height) {
    return {glm::vec3(-halfWidth, 0.0f, -halfWidth),   glm::vec3(halfWidth, 0.0f, -halfWidth),
            glm::vec3(-halfWidth, 0.0f, halfWidth),    glm::vec3(halfWidth, 0.0f, halfWidth),
            glm::vec3(-halfWidth, height, -halfWidth), glm::vec3(halfWidth, height, -halfWidth),
            glm::vec3(-halfWidth, height, halfWidth),  glm::vec3(halfWidth, height, halfWidth)};
}

// Below the floor and above the ceiling of the world is solid; an unloaded chunk is empty.
bool isSolidPoint(const glm::vec3& worldPos, const World& world);
// Only the eight corners are probed, nothing between them.
bool boxCollides(const BoxCorners& corners, const glm::vec3& feet, const World& world);
