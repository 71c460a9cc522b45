#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// F2 screenshots: the window's pixels as a PNG under screenshots/ in the working directory.
// Main thread only.

constexpr const char* SCREENSHOT_DIR = "screenshots";

// screenshots/orvalune-YYYY-MM-DD-HH-MM-SS.png in local time; a name already taken gets -2, -3...
std::filesystem::path screenshotPath(std::time_t when);
// rgb: width x height pixels of three bytes, bottom row first (as glReadPixels gives them).
// Creates the directory; on failure returns false and sets error.
bool writeScreenshotPng(const std::filesystem::path& path, int width, int height,
                        const std::vector<unsigned char>& rgb, std::string& error);
// Reads the frame being drawn (the bound read framebuffer: in the game the back buffer, before
// the swap) and writes it to path.
bool saveScreenshot(const std::filesystem::path& path, int width, int height, std::string& error);
