#include "world/Chunk.h"

void Chunk::generate() {}
