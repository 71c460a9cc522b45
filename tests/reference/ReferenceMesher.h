#pragma once

#include <cstdint>
#include <vector>

class BlockDataRegistry;
class Chunk;

// The four buffers greedyMerge fills.
struct MeshBuffers {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<float> crossVertices;
    std::vector<std::uint32_t> crossIndices;
};

// The greedy mesher written for clarity, step by step from the rules: one mask per slicer call,
// cleared per slice, a hash-set transparency test and a registry lookup per face. It is the
// oracle the game's mesher must match byte for byte, and the baseline its speed is measured
// against. Every id in the chunk must be registered.
MeshBuffers referenceGreedyMerge(const Chunk& chunk, const BlockDataRegistry& registry);
