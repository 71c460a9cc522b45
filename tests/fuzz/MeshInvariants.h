#pragma once

class BlockDataRegistry;
class Chunk;

// Aborts unless the chunk's four mesh buffers are well formed: 10 floats per vertex, 4 vertices
// and the indices s, s+1, s+2, s+2, s+3, s per quad, finite values, positions inside the chunk's
// box, one grey shade per vertex, flat axis-aligned opaque quads whose texture extents match
// their size, and one cross (two quads) per cross block.
void requireWellFormedMesh(const Chunk& chunk);

// Aborts unless the opaque quads cover every visible face of the chunk exactly once and nothing
// else, each cell showing its own block's tile for that face. A face is visible when its block is
// opaque and the cell beyond (through the links) is not; ids without registry data count as air.
void requireExactFaceCover(const Chunk& chunk, const BlockDataRegistry& registry);
