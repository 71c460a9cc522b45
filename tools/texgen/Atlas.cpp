#include "Canvas.h"

void drawAtlas(const std::filesystem::path&) {}
