// Draws the game's textures: texgen [output directory], default src/imports/textures.
#include <cstdio>
#include <filesystem>

#include "Canvas.h"

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "src/imports/textures";
    std::filesystem::create_directories(dir);
    drawAtlas(dir);
    drawSkyTextures(dir);
    drawCreatureTexture(dir);
    drawIcons(dir);
    std::printf("Textures written to %s\n", dir.c_str());
    return 0;
}
