/*
 * Lists the files the game needs and looks for the first one that cannot be used. checkAssets
 * resolves each name through assetPath, tries to open it and, for images, has stb_image look at
 * the header. The first failure ends the search, so the order of the list decides which file is
 * named.
 */
#include "app/AssetCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <stb_image.h>

#include "app/GameWindow.h"
#include "characters/Entity.h"
#include "meshing/ChunkMaterial.h"
#include "render/AssetPath.h"
#include "sky/BlackHole.h"

namespace {

// Why a file cannot be read, in the system's words.
std::string unreadable(const std::string& file) {
    // The error_code overload does not throw; a missing path gives false and goes on to the open
    // below. Directories are caught first because opening one for reading can succeed on Linux.
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) {
        return "it is a directory";
    }
    // Cleared so that an error left by an earlier call is not reported as this file's.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return errno != 0 ? std::strerror(errno) : "it cannot be opened";
    }
    return "";
}

} // namespace

std::vector<std::string> requiredAssets() {
    return {CHUNK_VERTEX_SHADER,        CHUNK_FRAGMENT_SHADER,        CHUNK_ATLAS,
            Entity::BODY_VERTEX_SHADER, Entity::BODY_FRAGMENT_SHADER, GameWindow::CREATURE_TEXTURE,
            BlackHole::vertexPath,      BlackHole::fragmentPath,      BlackHole::bgPath,
            BlackHole::starPath,        BlackHole::diskPath};
}

std::string checkAssets(const std::vector<std::string>& files) {
    for (const std::string& name : files) {
        const std::string file = assetPath(name);
        const bool image = name.ends_with(".png");
        const char* failure = image ? "Failed to load texture: " : "Failed to load file: ";
        if (const std::string why = unreadable(file); !why.empty()) {
            return failure + file + ": " + why;
        }
        int width = 0, height = 0, channels = 0;
        // stbi_info parses the header without decoding the pixels, which keeps the check cheap.
        if (image && stbi_info(file.c_str(), &width, &height, &channels) == 0) {
            return failure + file + ": " + stbi_failure_reason();
        }
    }
    return "";
}
