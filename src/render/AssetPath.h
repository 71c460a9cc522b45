#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The run-time assets (shaders and textures) are named in the code by their paths in the
// source tree's src/imports ("./src/imports/shaders/chunk.vert"). At start-up the game picks
// the one directory they come from: the working directory's src/imports, else the source tree
// it was built from (for a game run from its build tree), else the installed share/orvalune.
// Set once at start-up, before any asset is read and before the game enters its world
// directory; main thread only.

constexpr const char* IMPORTS_DIR = "src/imports";

// Takes the assets from the first candidate that is a directory (shaders/ and textures/ in it)
// and returns it; with none, they stay where their paths name them and the empty path comes
// back. The working directory's own src/imports leaves every path as it is named.
std::filesystem::path useFirstAssetDir(const std::vector<std::filesystem::path>& candidates);
// Makes the chosen directory absolute, before the game changes its working directory.
void anchorAssetDir();
// The file to open for an asset named by its source-tree path ("./src/imports/..."); any other
// path comes back unchanged.
std::string assetPath(const std::string& path);
