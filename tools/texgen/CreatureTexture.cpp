#include "Canvas.h"

void drawCreatureTexture(const std::filesystem::path&) {}
