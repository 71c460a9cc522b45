/*
 * Uploads small generated images through Texture, then queries GL for the pixels, level format,
 * sampling state and bindings that result. The tests list image rows from the top, while GL hands
 * back the bottom row first, so flipped converts the expected bytes before the comparison.
 * readBack leaves its texture bound, and the level queries that follow it depend on that. A
 * current GL context is needed throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlFixtures.h"
#include "ScratchDir.h"
#include "render/Texture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Reads level 0 of whatever is bound to GL_TEXTURE_2D on the active unit, so the texture of
// interest must be bound beforehand.
GLint levelParameter(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

// The texture's rows, bottom (v = 0) first, in the given format.
Bytes readBack(const Texture& texture, GLenum format, int width, int height, int channels) {
    Bytes pixels(static_cast<std::size_t>(width * height * channels), 0);
    glBindTexture(GL_TEXTURE_2D, texture.ID);
    // Packs rows without padding. At the default alignment of 4, the second 9-byte row of a 3 x 2
    // RGB image would start at byte 12 and end at 21, past the 18-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

// The same image with its rows in the opposite order.
Bytes flipped(const Bytes& rows, int width, int height, int channels) {
    Bytes out;
    const std::size_t stride = static_cast<std::size_t>(width * channels);
    // Moves whole rows and leaves the pixels within them in order: with two rows of stride 9,
    // bytes 9 to 17 come out first, then 0 to 8.
    for (int y = height - 1; y >= 0; --y) {
        out.insert(out.end(), rows.begin() + y * stride, rows.begin() + (y + 1) * stride);
    }
    return out;
}

} // namespace

TEST(Texture, ImagesUploadFlippedInTheirOwnFormatAtOddWidths) {
    struct Case {
        int channels;
        GLenum format;
        Bytes topRowFirst; // 3 x 2: odd width, so RGB rows are not 4-byte aligned
    };
    const Case cases[] = {
        {3, GL_RGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, /**/ 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {4, GL_RGBA, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0, //
                      1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        ScratchDir scratch;
        writePng("image.png", 3, 2, c.channels, c.topRowFirst);
        Texture texture("image.png", GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);

        EXPECT_EQ(texture.type, static_cast<GLuint>(GL_TEXTURE_2D));
        EXPECT_EQ(readBack(texture, c.format, 3, 2, c.channels),
                  flipped(c.topRowFirst, 3, 2, c.channels));
        EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 3);
        EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 2);
        // Alpha bits must be present for the four-channel image and absent for the three-channel
        // one, so the stored format follows the file.
        EXPECT_EQ(levelParameter(GL_TEXTURE_ALPHA_SIZE) > 0, c.channels == 4);
        texture.Unbind();
        texture.Delete();
    }
}

TEST(Texture, GreyImagesUploadAsRgbOrRgba) {
    ScratchDir scratch;
    writePng("grey.png", 3, 1, 1, {0, 100, 200});
    // Pixels here are pairs of grey and alpha. The grey is repeated into red, green and blue, so
    // {100, 50} reads back as {100, 100, 100, 50}. With a single row, no flip is needed.
    writePng("grey_alpha.png", 3, 1, 2, {0, 255, 100, 50, 200, 0});

    Texture grey("grey.png", GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
    EXPECT_EQ(readBack(grey, GL_RGB, 3, 1, 3), (Bytes{0, 0, 0, 100, 100, 100, 200, 200, 200}));
    EXPECT_EQ(levelParameter(GL_TEXTURE_ALPHA_SIZE), 0);

    Texture greyAlpha("grey_alpha.png", GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
    EXPECT_EQ(readBack(greyAlpha, GL_RGBA, 3, 1, 4),
              (Bytes{0, 0, 0, 255, 100, 100, 100, 50, 200, 200, 200, 0}));
    EXPECT_GT(levelParameter(GL_TEXTURE_ALPHA_SIZE), 0);

    grey.Delete();
    greyAlpha.Delete();
}

TEST(Texture, SamplingStateAndBindingsAfterUpload) {
    ScratchDir scratch;
    writePng("image.png", 1, 1, 3, {9, 9, 9});
    Texture texture("image.png", GL_TEXTURE_2D, GL_TEXTURE1, GL_UNSIGNED_BYTE);

    GLint value = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE1);
    // Bindings belong to the active unit, so this looks at unit 1, where the upload took place;
    // zero means the constructor unbound its texture.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 4) << "the upload leaves the default row alignment for other code";

    texture.Bind();
    for (auto [name, expected] : {std::pair{GL_TEXTURE_MIN_FILTER, GL_NEAREST},
                                  {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                                  {GL_TEXTURE_WRAP_S, GL_REPEAT},
                                  {GL_TEXTURE_WRAP_T, GL_REPEAT}}) {
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected);
    }
    texture.Unbind();
    texture.Delete();
    // Goes back to unit 0 because the active unit is context state that would carry over into
    // later tests.
    glActiveTexture(GL_TEXTURE0);
}

TEST(Texture, AnUndecodableImageIsReportedAndStillNamed) {
    ScratchDir scratch;
    writeTextFile("not_a.png", "plain text");
    for (const char* path : {"missing.png", "not_a.png"}) {
        testing::internal::CaptureStderr();
        Texture texture(path, GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Failed to load texture") + path + "!\n");
        // A name that was only reserved with glGenTextures does not count as a texture until it is
        // bound, so construction must have gone further than reserving one.
        EXPECT_TRUE(glIsTexture(texture.ID));
        texture.Delete();
    }
}
