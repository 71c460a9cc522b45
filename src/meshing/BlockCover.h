#pragma once

#include <array>
#include <functional>

#include <glm/vec2.hpp>

#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockIDs.h"

class Chunk;

// Which blocks hide a face that lies flat against them. A block does when it gets cube faces
// (registered and not transparent) and none of the tiles it shows has an empty texel: any ray
// towards the face then meets one of its drawn faces, or a face of the solid blocks around it,
// before the face. Plain data once built: any thread.
class BlockCover {
  public:
    BlockCover(const BlockDataRegistry& registry,
               const std::function<bool(const glm::vec2& tile)>& isCutout);

    bool covers(BlockID id) const { return cover[id]; }
    // Whether the cells of beside that a face of its neighbour lies against all cover it. The
    // face is on that neighbour's side towards beside (0 +z, 1 -z, 2 +x, 3 -x) and spans
    // [along0, along1) along that side (x for the z sides, z for the x sides) and [up0, up1) up.
    bool hides(const Chunk& beside, int side, int along0, int along1, int up0, int up1) const;

  private:
    std::array<bool, 256> cover{};
};
