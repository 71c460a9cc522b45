#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "blocks/BlockIDs.h"

class Chunk;
class BlockDataRegistry;

// One cell a machine needs, relative to its trigger cell (y up).
struct BlockRequirement {
    int dx;
    int dy;
    int dz;
    BlockID id;
};

struct SpatialRecipe {
    std::vector<BlockRequirement> requirements;
    std::function<void(Chunk* chunk, int x, int y, int z)> action;
    std::string description;
    std::string functionality; // the machine's name, shown on screen when it is assembled
};

// Trigger block -> its recipes in registration order. Filled at start-up on the main thread,
// read only by the matcher afterwards.
extern std::map<BlockID, std::vector<SpatialRecipe>> g_spatialRecipes;

// Appends a recipe under its trigger block with a description built from the catalogue's names.
// Throws the registry's std::out_of_range for an unregistered id, adding nothing. Start-up only.
void registerSpatialRecipe(const BlockDataRegistry& names, BlockID finisher,
                           const std::vector<BlockRequirement>& requirements,
                           const std::string& functionality,
                           std::function<void(Chunk*, int, int, int)> action);

// The block-change handler (world/BlockChange.h): run by Chunk::updateBlock after every change,
// before the chunk is re-meshed. A machine assembles when the block placed is its trigger and the
// cells around it hold the rest, or when it is the last required block around a trigger already
// in place; either way the action runs on the trigger's cell. Arrangements are read across the
// chunk links, so they may cross chunk borders; removals assemble nothing. Main thread only.
void trySpatialRecipes(Chunk* chunk, int x, int y, int z, BlockID placed);
