#include "world/Chunk.h"

std::string Chunk::getFilename() const { return {}; }
bool Chunk::save() const { return true; }
bool Chunk::load() { return false; }
