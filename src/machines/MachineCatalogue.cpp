#include "machines/MachineCatalogue.h"

#include <functional>

#include "machines/BlackHoleDestructor.h"
#include "machines/RecipeListing.h"
#include "machines/SpatialRecipe.h"
#include "world/Chunk.h"

namespace {

// Most machines put their product on top of the trigger.
std::function<void(Chunk*, int, int, int)> productAbove(BlockID product) {
    return [product](Chunk* chunk, int x, int y, int z) { chunk->setBlock(x, y + 1, z, product); };
}

void registerBarrelChipper(const BlockDataRegistry& names) {
    registerSpatialRecipe(names, BLOCK_VALVE, {{0, -1, 0, BLOCK_BARRELS}}, "Barrel chipper",
                          productAbove(BLOCK_WOOD1));
}

void registerCrystalCombiner(const BlockDataRegistry& names) {
    registerSpatialRecipe(
        names, BLOCK_COMPUTER,
        {{-1, -1, 0, BLOCK_CRYSTAL1}, {0, -1, 0, BLOCK_CRYSTAL1}, {1, -1, 0, BLOCK_CRYSTAL1}},
        "Crystal Combiner", productAbove(BLOCK_CRYSTAL_BALL));
}

void registerRocketAssembler(const BlockDataRegistry& names) {
    registerSpatialRecipe(names, BLOCK_ROCKET_ICON,
                          {{0, -1, 0, BLOCK_METAL}, {0, -2, 0, BLOCK_WOOD1}}, "Rocket Assembler",
                          productAbove(BLOCK_ROCKET_ICON));
}

void registerNanoFusion(const BlockDataRegistry& names) {
    registerSpatialRecipe(names, BLOCK_NANO5,
                          {{1, 0, 0, BLOCK_NANO1},
                           {-1, 0, 0, BLOCK_NANO2},
                           {0, 0, 1, BLOCK_NANO3},
                           {0, 0, -1, BLOCK_NANO4}},
                          "Nano Fusion", [](Chunk* chunk, int x, int y, int z) {
                              chunk->setBlock(x, y, z, BLOCK_ORNAMENTAL_BRICK1);
                          });
}

void registerStuxnetVirusGenerator(const BlockDataRegistry& names) {
    registerSpatialRecipe(names, BLOCK_STUXNET, {{0, -1, 0, BLOCK_COMPUTER}},
                          "Stuxnet Virus Generator", productAbove(BLOCK_ION_UPGRADE));
}

void registerGigaHeadBuilder(const BlockDataRegistry& names) {
    registerSpatialRecipe(names, BLOCK_GIGA_HEAD,
                          {{-1, -1, 0, BLOCK_WOOD1}, {1, -1, 0, BLOCK_WOOD1}}, "Giga Head Builder",
                          productAbove(BLOCK_BOX));
}

} // namespace

void initSpatialRecipes(const BlockDataRegistry& names) {
    // The order matters where triggers are shared: the combiner is tried before the destructor.
    registerBarrelChipper(names);
    registerCrystalCombiner(names);
    registerRocketAssembler(names);
    registerNanoFusion(names);
    registerStuxnetVirusGenerator(names);
    registerGigaHeadBuilder(names);
    registerBlackHoleDestructor(names);
    printRecipeListing();
}
