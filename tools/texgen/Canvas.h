#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

// An RGBA image drawn pixel by pixel; row 0 is the top row of the written PNG.
class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return w; }
    int height() const { return h; }
    void set(int x, int y, Rgba c);
    Rgba get(int x, int y) const;
    void fillRect(int x0, int y0, int x1, int y1, Rgba c); // inclusive-exclusive
    // Writes channels 3 (alpha dropped) or 4; reports and returns false on failure.
    bool writePng(const std::filesystem::path& path, int channels = 4) const;

  private:
    int w;
    int h;
    std::vector<Rgba> pixels;
};

// Repeatable per-pixel noise for the generators: the same inputs give the same picture.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
float noise01(int x, int y, std::uint32_t seed);

void drawAtlas(const std::filesystem::path& dir);
void drawSkyTextures(const std::filesystem::path& dir);
void drawCreatureTexture(const std::filesystem::path& dir);
void drawIcons(const std::filesystem::path& dir);
