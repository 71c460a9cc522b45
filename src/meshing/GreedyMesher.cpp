#include "world/Chunk.h"

void Chunk::greedyMerge(Scene*) {}
