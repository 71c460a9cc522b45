#include "machines/SpatialRecipe.h"

#include <iostream>
#include <utility>

#include "blocks/BlockDataRegistry.h"
#include "machines/AssembledMachines.h"
#include "machines/LinkedCell.h"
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

namespace {

// Whether every required cell around the trigger cell holds its block, read across the chunk
// links; the test stops at the first mismatch.
bool complete(const SpatialRecipe& recipe, const LinkedCell& trigger) {
    for (const BlockRequirement& r : recipe.requirements) {
        if (linkedCell(trigger.chunk, trigger.x + r.dx, trigger.y + r.dy, trigger.z + r.dz)
                .block() != r.id) {
            return false;
        }
    }
    return true;
}

// Reports the machine and runs its action on the trigger's own chunk and cell. A trigger in
// another chunk than the block just placed has its chunk re-meshed here; the placed block's
// chunk is re-meshed by updateBlock after the matcher.
void fire(const SpatialRecipe& recipe, const LinkedCell& trigger, const Chunk* changed) {
    std::cout << "\033[32m"
              << "Machine assembled: " << recipe.description << "\033[0m" << std::endl;
    postNotice(NoticeKind::Machine, "Machine assembled: " + recipe.functionality);
    noteAssembled(recipe.functionality);
    recipe.action(trigger.chunk, trigger.x, trigger.y, trigger.z);
    if (trigger.chunk != changed) {
        trigger.chunk->remeshTouching(trigger.x, trigger.z);
    }
}

} // namespace

void trySpatialRecipes(Chunk* chunk, int x, int y, int z, BlockID placed) {
    if (placed == BLOCK_AIR) {
        return; // breaking never assembles anything
    }
    const LinkedCell here{chunk, x, y, z};
    // The trigger placed last: every recipe of that trigger, in registration order.
    if (auto entry = g_spatialRecipes.find(placed); entry != g_spatialRecipes.end()) {
        for (const SpatialRecipe& recipe : entry->second) {
            if (complete(recipe, here)) {
                fire(recipe, here, chunk);
            }
        }
    }
    // A required block placed last, around a trigger already in place: the same machine, fired
    // at its trigger's cell.
    for (const auto& [trigger, recipes] : g_spatialRecipes) {
        for (const SpatialRecipe& recipe : recipes) {
            for (const BlockRequirement& r : recipe.requirements) {
                if (r.id != placed) {
                    continue;
                }
                const LinkedCell at = linkedCell(chunk, x - r.dx, y - r.dy, z - r.dz);
                if (at.chunk != nullptr && at.block() == trigger && complete(recipe, at)) {
                    fire(recipe, at, chunk);
                }
            }
        }
    }
}
