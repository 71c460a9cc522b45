#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "characters/WorldCell.h"

class World;

// Samples along the view ray for the block actions of the player and the creatures.
// Main thread only.

constexpr float RAY_STEP = 0.15f; // distance between samples; a reach of 5 gives 34 samples

struct RayHit {
    WorldCell hit;   // the first non-air cell sampled
    WorldCell place; // the last air cell sampled before it, or the hit cell when there was none
    BlockID id;      // the block in the hit cell
};

// Samples above or below the world and in unloaded chunks are skipped. Only air counts as empty:
// water and plants stop the ray too.
std::optional<RayHit> marchRay(const World& world, const glm::vec3& origin,
                               const glm::vec3& direction, float maxDistance);
