/*
 * Holds the machines as one table and turns each row into a live recipe. initSpatialRecipes walks
 * the table, pairs each row with the action that writes its product, and registers both under the
 * trigger block. The table is built once and then shared by reference, so recipes and other
 * readers see the same rows.
 */
#include "machines/MachineCatalogue.h"

#include <functional>

#include "machines/BlackHoleDestructor.h"
#include "machines/RecipeListing.h"
#include "machines/SpatialRecipe.h"
#include "world/Chunk.h"

namespace {

constexpr glm::ivec3 ABOVE{0, 1, 0};

// Offsets count from the trigger: a Rocket Assembler triggered at y 10 needs metal at 9 and wood
// at 8, and writes its product at 11.
std::vector<MachineDefinition> buildCatalogue() {
    return {
        {"Barrel chipper", BLOCK_VALVE, {{0, -1, 0, BLOCK_BARRELS}}, BLOCK_WOOD1, ABOVE},
        {"Crystal Combiner",
         BLOCK_COMPUTER,
         {{-1, -1, 0, BLOCK_CRYSTAL1}, {0, -1, 0, BLOCK_CRYSTAL1}, {1, -1, 0, BLOCK_CRYSTAL1}},
         BLOCK_CRYSTAL_BALL,
         ABOVE},
        {"Rocket Assembler",
         BLOCK_ROCKET_ICON,
         {{0, -1, 0, BLOCK_METAL}, {0, -2, 0, BLOCK_WOOD1}},
         BLOCK_ROCKET_ICON,
         ABOVE},
        // The trigger itself turns into the product.
        {"Nano Fusion",
         BLOCK_NANO5,
         {{1, 0, 0, BLOCK_NANO1},
          {-1, 0, 0, BLOCK_NANO2},
          {0, 0, 1, BLOCK_NANO3},
          {0, 0, -1, BLOCK_NANO4}},
         BLOCK_ORNAMENTAL_BRICK1,
         {0, 0, 0}},
        {"Stuxnet Virus Generator",
         BLOCK_STUXNET,
         {{0, -1, 0, BLOCK_COMPUTER}},
         BLOCK_ION_UPGRADE,
         ABOVE},
        {"Giga Head Builder",
         BLOCK_GIGA_HEAD,
         {{-1, -1, 0, BLOCK_WOOD1}, {1, -1, 0, BLOCK_WOOD1}},
         BLOCK_BOX,
         ABOVE},
        blackHoleDestructor(),
    };
}

std::function<void(Chunk*, int, int, int)> actionOf(const MachineDefinition& machine) {
    if (machine.victory) {
        return fireBlackHoleDestructor;
    }
    // The product and offset are copied into the closure, so it doesn't depend on the definition's
    // lifetime. These rows only use offsets with x and z zero, which keeps the write in the
    // trigger's own column; a sideways offset could leave the chunk.
    return
        [product = machine.product, at = machine.productOffset](Chunk* chunk, int x, int y, int z) {
            chunk->setBlock(x + at.x, y + at.y, z + at.z, product);
        };
}

} // namespace

const std::vector<MachineDefinition>& machineCatalogue() {
    static const std::vector<MachineDefinition> catalogue = buildCatalogue();
    return catalogue;
}

void initSpatialRecipes(const BlockDataRegistry& names) {
    for (const MachineDefinition& machine : machineCatalogue()) {
        registerSpatialRecipe(names, machine.trigger, machine.cells, machine.name,
                              actionOf(machine));
    }
    // Must follow the loop, since it prints what has been registered.
    printRecipeListing();
}
