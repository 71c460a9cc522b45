#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "world/SectionLinkBits.h"

class Chunk;

// Finding which faces of each section of a chunk see each other (world/SectionLinkBits.h)
// through the cells inside that let light through: air, plants, and blocks with a cut-out tile.
// Plain data: any thread.
// Per block id, whether light passes the cell.
using SeeThroughTable = std::array<bool, 256>;

SectionLinks findSectionLinks(const Chunk& chunk, const SeeThroughTable& seeThrough);

// Which atlas tiles have empty texels, for the mesher's see-through table. Set once by the
// program before any chunk is meshed; until then every cell counts as see-through, so nothing
// is ever left out.
using CutoutTileTest = bool (*)(const glm::vec2& tile);
void setCutoutTileTest(CutoutTileTest test);
CutoutTileTest cutoutTileTest();
