#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"

// The world the full-quest scenario plays in and the moves it makes: a flat stone floor around
// one spot far from the creatures' start, a few props (plinths, a scaffold, a crane), and a
// stash of every block the quest needs set into the floor around the player, who builds the
// seven machines without taking a step. Offsets are from the cell the player stands in.

struct LayoutBlock {
    glm::ivec3 at;
    BlockID id;
};

// One press of the action key: pick the block up, or put the carried one down.
struct QuestMove {
    enum Kind { Pick, Place } kind;
    glm::ivec3 at;
    BlockID id;
    std::string machine; // the machine this move completes, or empty
};

struct QuestLayout {
    glm::ivec3 spot;                // world cell of the player's feet
    int floorTop;                   // the floor's top face; the feet stand on it
    std::vector<LayoutBlock> props; // offsets
    std::vector<LayoutBlock> stash; // offsets, set into the floor
    std::vector<QuestMove> moves;   // offsets
};

// Builds the layout; stash blocks go to the first of the candidate cells not in refused.
QuestLayout questLayout(const std::vector<glm::ivec3>& refused);
