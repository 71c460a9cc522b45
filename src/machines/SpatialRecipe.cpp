#include "machines/SpatialRecipe.h"

#include <iostream>

#include "world/Chunk.h"

std::map<BlockID, std::vector<SpatialRecipe>> g_spatialRecipes;

void trySpatialRecipes(Chunk* chunk, int x, int y, int z, BlockID placed) {
    auto entry = g_spatialRecipes.find(placed);
    if (entry == g_spatialRecipes.end()) {
        return;
    }
    for (const SpatialRecipe& recipe : entry->second) {
        bool valid = true;
        for (const BlockRequirement& r : recipe.requirements) {
            if (chunk->getBlock(x + r.dx, y + r.dy, z + r.dz) != r.id) {
                valid = false;
                break;
            }
        }
        if (valid) {
            std::cout << "\033[32m"
                      << "Machine assembled: " << recipe.description << "\033[0m" << std::endl;
            recipe.action(chunk, x, y, z);
        }
    }
}
