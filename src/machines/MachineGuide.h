#pragma once

#include <string>
#include <vector>

#include "blocks/BlockIDs.h"

class BlockDataRegistry;

// What the quest book shows: the machines in an order a player can build them, each drawn layer
// by layer, with what it makes and where its blocks are found. Plain data, no GL. Main thread.

// One horizontal layer of an arrangement seen from above: rows run along +z, columns along +x;
// BLOCK_AIR marks a cell the machine leaves free.
struct GuideLayer {
    int dy; // height relative to the trigger
    std::vector<std::vector<BlockID>> rows;
};

// A block the machine needs, with how many and where to get them.
struct GuideBlock {
    BlockID id;
    std::string name;
    int count;           // the trigger included
    std::string foundIn; // biome or structure where the world has it; empty when nowhere
    std::string madeBy;  // the machines that make it, ", "-separated; empty when none
};

struct MachineGuideEntry {
    std::string name;
    BlockID trigger;
    std::vector<GuideLayer> layers; // top layer first
    // The trigger's cell in layers: it is placed last.
    int triggerLayer;
    int triggerRow;
    int triggerColumn;
    BlockID product;
    std::string productName;
    std::string makes;              // e.g. "Quercus, on top of the trigger"
    bool victory;                   // the last machine: it makes the victory
    std::vector<GuideBlock> blocks; // the trigger first, then in the order the recipe names them
};

// The seven machines, each after the machines whose products it uses. Names come from names.
std::vector<MachineGuideEntry> machineGuide(const BlockDataRegistry& names);

// Where the world has the block, as the book says it; empty when generation never places it.
std::string whereFound(BlockID id);
