#pragma once

#include <string>
#include <vector>

// The start-up check that every shader and image the game cannot run without is there, so that
// a missing one ends the game with one clear line instead of a crash later. Main thread only,
// after the asset directory is chosen (render/AssetPath.h); needs no GL.

// By their working-directory paths: the chunk, creature and black-hole shaders and images.
std::vector<std::string> requiredAssets();
// Empty when every file can be read (and every image decoded); otherwise one line naming the
// first file that cannot and why, e.g. "Failed to load file: ./src/imports/shaders/chunk.vert:
// No such file or directory".
std::string checkAssets(const std::vector<std::string>& files);
