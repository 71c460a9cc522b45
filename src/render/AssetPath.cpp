/*
 * Redirects asset paths under src/imports to one chosen root directory and passes other paths
 * through. The root is shared state: useFirstAssetDir picks it, anchorAssetDir makes it absolute,
 * and assetPath reads it.
 */
#include "render/AssetPath.h"

#include <string_view>
#include <system_error>

namespace {

std::filesystem::path& assetRoot() {
    static std::filesystem::path root; // empty: as the paths name them
    return root;
}

} // namespace

std::filesystem::path useFirstAssetDir(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& dir : candidates) {
        std::error_code ec;
        if (!dir.empty() && std::filesystem::is_directory(dir, ec)) {
            assetRoot() = dir == IMPORTS_DIR ? std::filesystem::path() : dir;
            return dir;
        }
    }
    return {};
}

void anchorAssetDir() {
    std::error_code ec;
    // An empty root is anchored too, as src/imports under the current directory; from then on
    // assetPath rewrites paths. On an error the root stays as it was.
    const std::filesystem::path dir = assetRoot().empty() ? IMPORTS_DIR : assetRoot();
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (!ec) {
        assetRoot() = absolute.lexically_normal();
    }
}

std::string assetPath(const std::string& path) {
    if (assetRoot().empty()) {
        return path;
    }
    std::string_view rest(path);
    if (rest.starts_with("./")) {
        rest.remove_prefix(2);
    }
    if (!rest.starts_with(IMPORTS_DIR)) {
        return path;
    }
    rest.remove_prefix(std::string_view(IMPORTS_DIR).size());
    // Joining with a path that starts with a slash would discard the root.
    while (rest.starts_with("/")) {
        rest.remove_prefix(1);
    }
    return (assetRoot() / std::string(rest)).string();
}
