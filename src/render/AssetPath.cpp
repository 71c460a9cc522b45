#include "render/AssetPath.h"

#include <string_view>
#include <system_error>

namespace {

std::filesystem::path& assetRoot() {
    static std::filesystem::path root; // empty: the working directory
    return root;
}

bool hasImports(const std::filesystem::path& dir) {
    std::error_code ignored;
    return std::filesystem::is_directory(dir / IMPORTS_DIR, ignored);
}

} // namespace

std::filesystem::path useSourceTreeAssetsIfNeeded(const std::filesystem::path& sourceTree) {
    if (!hasImports(".") && !sourceTree.empty() && hasImports(sourceTree)) {
        assetRoot() = sourceTree;
    }
    return (assetRoot().empty() ? std::filesystem::path(".") : assetRoot()) / IMPORTS_DIR;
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
    return (assetRoot() / std::string(rest)).string();
}
