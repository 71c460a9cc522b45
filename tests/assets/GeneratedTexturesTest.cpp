// The committed textures are exactly what the generator draws: texgen runs into a scratch
// directory and both sets of files are decoded and compared pixel by pixel.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DecodedImage.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Filled by main() before the tests run; it stays empty without an argument, and SetUp() then
// fails each test.
std::string texgenPath;

// Bare file names rather than full paths, so that sets from two directories can be compared.
// Subdirectories are not entered.
std::set<std::string> pngsIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

class GeneratedTexturesTest : public testing::Test {
  protected:
    // Must stay above generated, whose initialiser calls scratch.path(); members are initialised
    // in declaration order.
    ScratchDir scratch;
    fs::path generated = scratch.path() / "textures";
    fs::path committed = sourceDir() / "src" / "imports" / "textures";

    void SetUp() override {
        ASSERT_FALSE(texgenPath.empty()) << "pass the texgen program as the first argument";
        // The quotes keep a path with spaces together as one shell argument.
        const std::string command = "\"" + texgenPath + "\" \"" + generated.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(GeneratedTexturesTest, EveryGeneratedTextureMatchesTheCommittedPixels) {
    const std::set<std::string> names = pngsIn(generated);
    ASSERT_FALSE(names.empty());
    // Driven by the generated names, so a committed file that texgen does not draw goes unnoticed
    // here; the next test covers that direction.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const DecodedImage fresh = decodePng(generated / name);
        const DecodedImage stored = decodePng(committed / name);
        ASSERT_TRUE(fresh.loaded());
        ASSERT_TRUE(stored.loaded()) << "not committed (run texgen from the repository root)";
        // Equal dimensions and channels give buffers of equal length, which the loop needs because
        // it indexes both with one counter.
        ASSERT_EQ(fresh.width, stored.width);
        ASSERT_EQ(fresh.height, stored.height);
        ASSERT_EQ(fresh.channels, stored.channels);
        // Counts differing bytes, so a changed texture gives one failure with a total instead of
        // one per byte.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < fresh.pixels.size(); ++i) {
            differing += fresh.pixels[i] != stored.pixels[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "bytes differ: regenerate with texgen";
    }
}

TEST_F(GeneratedTexturesTest, EveryCommittedTextureIsProducedByTheGenerator) {
    const std::set<std::string> made = pngsIn(generated);
    for (const std::string& name : pngsIn(committed)) {
        EXPECT_TRUE(made.contains(name)) << name << " is committed but texgen does not draw it";
    }
}

} // namespace

int main(int argc, char** argv) {
    // Runs first because it removes googletest's own flags from argv, leaving the texgen path at
    // argv[1] even when a filter is passed.
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        texgenPath = argv[1];
    }
    return RUN_ALL_TESTS();
}
