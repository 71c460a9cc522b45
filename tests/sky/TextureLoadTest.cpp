/*
 * Tests texture loading by writing small PNG files, loading them and reading the texels back from
 * GL. The written pixels and the expected ones come from the same formula, so no image files need
 * to be kept with the tests. The parameter helpers query whatever is bound to GL_TEXTURE_2D, so
 * they rely on loadTexture leaving its result bound.
 */
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "sky/ShaderLoader.h"

namespace {

struct ImageCase {
    const char* name;
    int width;
    int height;
    int channels;   // as written to the file
    int uploadedAs; // 3 for RGB, 4 for RGBA
};

// Different factors for column, row and channel make a flipped image, swapped channels or a
// shifted row show up as wrong bytes. For example, x = 1, y = 0, c = 2 gives 37 + 0 + 26 + 5 = 68.
unsigned char sample(int x, int y, int c) {
    return static_cast<unsigned char>((x * 37 + y * 71 + c * 13 + 5) % 256);
}

// The file's pixels as the texture should hold them: bottom row first, grey widened to RGB.
std::vector<unsigned char> expectedTexels(const ImageCase& img) {
    std::vector<unsigned char> out;
    // The file stores its top row first while GL's first row is the bottom one, so a 2-row image
    // yields row 1 and then row 0.
    for (int row = img.height - 1; row >= 0; --row) {
        for (int x = 0; x < img.width; ++x) {
            if (img.channels >= 3) {
                for (int c = 0; c < img.channels; ++c) {
                    out.push_back(sample(x, row, c));
                }
            } else {
                const unsigned char grey = sample(x, row, 0);
                out.insert(out.end(), {grey, grey, grey});
                // In a two-channel image channel 1 is alpha, so each pixel becomes grey three
                // times and then alpha, 4 bytes in all.
                if (img.channels == 2) {
                    out.push_back(sample(x, row, 1));
                }
            }
        }
    }
    return out;
}

void writeImage(const ImageCase& img, const std::string& path) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            for (int c = 0; c < img.channels; ++c) {
                bytes.push_back(sample(x, y, c));
            }
        }
    }
    // A failed ASSERT returns from this helper only, and the caller carries on to load the file.
    // It also requires the helper to return void.
    ASSERT_NE(stbi_write_png(path.c_str(), img.width, img.height, img.channels, bytes.data(),
                             img.width * img.channels),
              0);
}

GLint texParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint levelParameter(int level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

} // namespace

TEST(LoadTexture, UndecodableFileIsReportedAndGivesZero) {
    ScratchDir scratch;
    std::ofstream("not_a.png") << "plain text";
    // One path does not exist and the other holds no image; both have to fail alike, with the path
    // in the message.
    for (const char* path : {"missing.png", "not_a.png"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadTexture(path), 0u);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Failed to load texture: ") + path + "\n");
    }
}

TEST(LoadTexture, EveryChannelCountUploadsFlippedWithMipmapsAndRepeat) {
    const ImageCase cases[] = {
        {"rgba", 4, 2, 4, 4},          {"rgb", 4, 2, 3, 3},
        {"rgb_odd_width", 5, 3, 3, 3}, // 15-byte rows: not a multiple of 4
        {"grey", 3, 3, 1, 3},          {"grey_alpha", 3, 2, 2, 4},
    };
    ScratchDir scratch;
    for (const ImageCase& img : cases) {
        SCOPED_TRACE(img.name);
        const std::string path = std::string(img.name) + ".png";
        writeImage(img, path);

        const GLuint tex = loadTexture(path.c_str());
        ASSERT_NE(tex, 0u);
        GLint bound = 0;
        // Checked first because the size, texel and parameter queries below all read the bound
        // texture.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), tex);

        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), img.width);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), img.height);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_ALPHA_SIZE) > 0, img.uploadedAs == 4);

        const GLenum format = img.uploadedAs == 4 ? GL_RGBA : GL_RGB;
        std::vector<unsigned char> texels(static_cast<std::size_t>(img.width) * img.height *
                                          img.uploadedAs);
        // The 5 x 3 RGB case has 15-byte rows. At alignment 4 GL would start each row on a 16-byte
        // step and write 47 bytes into a 45-byte buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        EXPECT_EQ(texels, expectedTexels(img));

        // The full mipmap chain ends at floor(log2(longer side)): for 5 x 3 that is level 2,
        // through sizes 5 x 3, 2 x 1 and 1 x 1. A level that was never made would not report a
        // width of 1.
        const int lastLevel =
            static_cast<int>(std::floor(std::log2(std::max(img.width, img.height))));
        EXPECT_EQ(levelParameter(lastLevel, GL_TEXTURE_WIDTH), 1);
        EXPECT_EQ(levelParameter(lastLevel, GL_TEXTURE_HEIGHT), 1);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        glDeleteTextures(1, &tex);
    }
}

TEST(LoadTexture, LeavesTheUnpackAlignmentAsItFoundIt) {
    ScratchDir scratch;
    const ImageCase img{"odd", 3, 1, 3, 3};
    writeImage(img, "odd.png");
    GLint alignment = 0;
    // 8 is not GL's default of 4, so a loader that merely reset the alignment to the default would
    // fail here.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const GLuint tex = loadTexture("odd.png");
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    // Back to GL's default, since the setting would otherwise carry over into later tests.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDeleteTextures(1, &tex);
}
