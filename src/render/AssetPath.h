#pragma once

#include <filesystem>
#include <string>

// The run-time assets (shaders and textures) live under src/imports. The game takes them from
// the working directory when it has a src/imports, otherwise from the source tree it was built
// from, so that it starts from any directory; saves stay in the working directory either way.
// Set once at start-up, before any asset is read; main thread only.

constexpr const char* IMPORTS_DIR = "src/imports";

// Takes the assets from sourceTree/src/imports when the working directory has no src/imports
// and sourceTree has one. Returns the directory the assets now come from.
std::filesystem::path useSourceTreeAssetsIfNeeded(const std::filesystem::path& sourceTree);
// The file to open for an asset named by its working-directory path ("./src/imports/...");
// any other path comes back unchanged.
std::string assetPath(const std::string& path);
