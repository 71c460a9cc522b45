/*
 * Names, captures and writes screenshots. saveScreenshot copies the framebuffer into memory and
 * hands it to writeScreenshotPng, which makes no GL calls itself; screenshotPath picks a free name
 * for the caller to pass in.
 */
#include "app/Screenshot.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <GL/glew.h>

#include <stb_image_write.h>

std::filesystem::path screenshotPath(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    const std::filesystem::path dir(SCREENSHOT_DIR);
    std::filesystem::path path = dir / ("orvalune-" + std::string(stamp) + ".png");
    // The plain name counts as the first, so a second shot within the same second gets -2.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = dir / ("orvalune-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return path;
}

bool writeScreenshotPng(const std::filesystem::path& path, int width, int height,
                        const std::vector<unsigned char>& rgb, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    if (made) {
        error = made.message();
        return false;
    }
    // Cleared so that a nonzero errno after a failed write does not stem from an earlier call.
    errno = 0;
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        error = errno != 0 ? std::strerror(errno) : "the image could not be encoded";
        return false;
    }
    return true;
}

bool saveScreenshot(const std::filesystem::path& path, int width, int height, std::string& error) {
    // Sized for rows without padding, hence the pack alignment of 1: a row of 801 pixels takes
    // 2403 bytes, which an alignment of 4 would stretch to 2404.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    // From the bound read framebuffer: the window's back buffer in the game.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return writeScreenshotPng(path, width, height, rgb, error);
}
