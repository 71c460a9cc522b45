#include "machines/SpatialRecipe.h"

#include <iostream>
#include <utility>

#include "blocks/BlockDataRegistry.h"
#include "world/Chunk.h"
#include "world/Notices.h"

std::map<BlockID, std::vector<SpatialRecipe>> g_spatialRecipes;

namespace {

// One line per required cell, so the listing reads as a small table.
std::string describe(const BlockDataRegistry& names, BlockID finisher,
                     const std::vector<BlockRequirement>& requirements,
                     const std::string& functionality) {
    std::string text = names.get(finisher).name + " + ";
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const BlockRequirement& r = requirements[i];
        text += "\n#[" + std::to_string(r.dx) + "|" + std::to_string(r.dy) + "|" +
                std::to_string(r.dz) + "]" + names.get(r.id).name;
        if (i + 1 < requirements.size()) {
            text += " + ";
        }
    }
    return text + " -> " + functionality;
}

} // namespace

void registerSpatialRecipe(const BlockDataRegistry& names, BlockID finisher,
                           const std::vector<BlockRequirement>& requirements,
                           const std::string& functionality,
                           std::function<void(Chunk*, int, int, int)> action) {
    // Composed before the entry exists, so an unknown id leaves the registry untouched.
    std::string description = describe(names, finisher, requirements, functionality);
    g_spatialRecipes[finisher].push_back(
        SpatialRecipe{requirements, std::move(action), std::move(description), functionality});
}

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
            postNotice(NoticeKind::Machine, "Machine assembled: " + recipe.functionality);
            recipe.action(chunk, x, y, z);
        }
    }
}
