#include "world/Chunk.h"

void Chunk::display(Scene*) {}
