#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "machines/SpatialRecipe.h"

// One machine of the quest as data: what the matcher looks for around the trigger and what
// firing it writes. The recipes and the quest guide are both made from these.
struct MachineDefinition {
    std::string name;
    BlockID trigger;
    std::vector<BlockRequirement> cells; // offsets from the trigger cell, y up
    BlockID product;                     // the one block the machine writes
    glm::ivec3 productOffset;            // where, from the trigger cell
    bool victory = false;                // the last machine ends the quest
};
