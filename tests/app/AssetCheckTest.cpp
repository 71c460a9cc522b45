#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "app/AssetCheck.h"
#include "render/AssetPath.h"

namespace {

TEST(AssetCheck, TheGamesOwnAssetsPassAndEachMissingOneIsNamedWithItsReason) {
    ScratchDir scratch;
    std::filesystem::create_directories("src");
    std::filesystem::copy(sourceDir() / "src/imports", "src/imports",
                          std::filesystem::copy_options::recursive);
    const std::vector<std::string> required = requiredAssets();
    EXPECT_EQ(required.size(), 11u);
    EXPECT_EQ(checkAssets(required), "");

    std::filesystem::remove("src/imports/shaders/default.frag");
    EXPECT_EQ(checkAssets(required),
              "Failed to load file: ./src/imports/shaders/default.frag: No such file or directory");
    std::ofstream("src/imports/shaders/default.frag") << "void main() {}\n";

    std::ofstream("src/imports/textures/bg.png") << "not an image";
    const std::string broken = checkAssets(required);
    EXPECT_TRUE(broken.starts_with("Failed to load texture: ./src/imports/textures/bg.png: "))
        << broken;
    EXPECT_EQ(broken.find('\n'), std::string::npos);

    std::filesystem::remove("src/imports/textures/bg.png");
    std::filesystem::create_directory("src/imports/textures/bg.png");
    EXPECT_EQ(checkAssets(required),
              "Failed to load texture: ./src/imports/textures/bg.png: it is a directory");
}

TEST(AssetPath, TheFirstCandidateThatExistsIsTaken) {
    ScratchDir scratch;
    // Nothing here yet: the next candidate's assets are taken...
    const std::filesystem::path fallback =
        useFirstAssetDir({"src/imports", "", sourceDir() / "src/imports", "/nonexistent"});
    EXPECT_EQ(fallback, sourceDir() / "src/imports");
    EXPECT_EQ(assetPath("./src/imports/shaders/chunk.vert"),
              (sourceDir() / "src/imports/shaders/chunk.vert").string());
    // ...for assets only: saves and the player file stay where they are named.
    EXPECT_EQ(assetPath("./playerdata.txt"), "./playerdata.txt");
    EXPECT_EQ(assetPath("saves/0_0.chunk"), "saves/0_0.chunk");

    // The working directory's own assets keep the names they have.
    std::filesystem::create_directories("src/imports");
    EXPECT_EQ(useFirstAssetDir({"src/imports", sourceDir() / "src/imports"}), "src/imports");
    EXPECT_EQ(assetPath("./src/imports/shaders/chunk.vert"), "./src/imports/shaders/chunk.vert");
    std::filesystem::remove("src/imports");

    // An installed layout has shaders/ and textures/ straight under its directory; a relative
    // candidate still works after the working directory changes.
    std::filesystem::create_directories("share/orvalune/shaders");
    EXPECT_EQ(useFirstAssetDir({"src/imports", "share/orvalune"}), "share/orvalune");
    anchorAssetDir();
    std::filesystem::current_path("share");
    EXPECT_EQ(assetPath("./src/imports/shaders/chunk.vert"),
              (std::filesystem::current_path() / "orvalune/shaders/chunk.vert").string());
}

} // namespace
