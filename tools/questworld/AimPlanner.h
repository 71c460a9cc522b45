#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class World;

// How the quest scenario turns the view: drag events whose pointer positions set each turn (the
// game's own drag-to-look rule), found so that the ray from the eye meets the wanted cells.

// The pointer positions of one drag, in window pixels, and the view after them.
struct Turn {
    std::vector<glm::ivec2> events;
    glm::vec3 orientation;
};

// The events that turn the view from orientation towards direction, in steps of 1/600 degree.
Turn turnTowards(const glm::vec3& orientation, const glm::vec3& direction);

// What the block action is to meet: the cell it hits and, for a placement, the empty cell in
// front of it that receives the block.
struct AimGoal {
    glm::ivec3 hit;
    std::optional<glm::ivec3> place;
};

// A turn after which the ray from eye meets goal, also when the view is off by a little in any
// direction; none when no point of the cell's faces gives that.
std::optional<Turn> aimAt(const World& world, const glm::vec3& eye, const glm::vec3& orientation,
                          const AimGoal& goal);
