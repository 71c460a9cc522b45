#include "Canvas.h"

void drawSkyTextures(const std::filesystem::path&) {}
