#pragma once

#include "blocks/BlockIDs.h"

// Each set is built on first use (thread-safe) and never changes, so these can be called from
// any thread without a lock.

// Whether a character's collision box is stopped by the block.
bool collidable(BlockID bid);
// Whether the block is drawn as two crossed quads instead of a cube.
bool isCrossBlock(BlockID id);
// Whether neighbouring faces show through the block (it gets no cube faces itself).
bool isTransparent(BlockID bid);
