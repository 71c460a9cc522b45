#pragma once

#include <functional>

#include "blocks/BlockIDs.h"

class Chunk;

// Chunk::updateBlock announces every stored change here before it re-meshes, so that the machines
// can answer without the world knowing them; the window installs the recipe matcher in init,
// tests install their own. Main thread only.
using BlockChangeHandler = std::function<void(Chunk* chunk, int x, int y, int z, BlockID placed)>;

void setBlockChangeHandler(BlockChangeHandler handler);
// Runs the installed handler; does nothing while none is installed.
void announceBlockChange(Chunk* chunk, int x, int y, int z, BlockID placed);
