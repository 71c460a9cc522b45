#pragma once

#include "LiveNames.h"

// The object kinds that are counted, in the order the count file lists them.
enum class GlKind { Buffers, VertexArrays, Textures };
constexpr int GL_KIND_COUNT = 3;

// Publishes the counts as a small text file at the path in GLCOUNT_FILE, replaced by a rename so
// that a reader never sees half of it:
//
//     pid 4242
//     buffers 310 peak 402 made 5120 deleted 4810 untracked 0
//     vertex_arrays 155 peak 201 made 2560 deleted 2405 untracked 0
//     textures 9 peak 9 made 9 deleted 0 untracked 0
//
// Without GLCOUNT_FILE nothing is written. Not thread-safe: the caller serialises calls.
void publishCounts(const LiveNames (&kinds)[GL_KIND_COUNT]);
