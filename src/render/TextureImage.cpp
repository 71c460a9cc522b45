/*
 * Decodes an image file into memory the object owns and copies it into the bound texture on
 * request. The channel count is settled before decoding, so the pixel bytes, the channels field
 * and the upload format agree.
 */
#include "render/TextureImage.h"

#include <string>

#include <stb_image.h>

#include "render/AssetPath.h"

namespace {

// 0 keeps the file's own channel count.
int channelsToDecode(const char* path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Only the header is read here. On failure 0 is passed on, and stbi_load then reports the
    // failure through a null result.
    if (stbi_info(path, &width, &height, &channels) == 0) {
        return 0;
    }
    if (channels == 1) {
        return 3;
    }
    if (channels == 2) {
        return 4;
    }
    return 0;
}

} // namespace

TextureImage::TextureImage(const char* name) {
    const std::string file = assetPath(name);
    const char* path = file.c_str();
    // This is a global setting of the decoder and stays on for later loads elsewhere.
    stbi_set_flip_vertically_on_load(1);
    const int wanted = channelsToDecode(path);
    bytes = stbi_load(path, &width, &height, &channels, wanted);
    // stbi_load stores the file's own count even when asked to convert: a grey file would say 1
    // although its pixels now take 3 bytes.
    if (wanted != 0) {
        channels = wanted;
    }
}

TextureImage::~TextureImage() {
    if (bytes != nullptr) {
        stbi_image_free(bytes);
    }
}

void TextureImage::upload(GLenum target, GLenum pixelType) const {
    const GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
    // GL's default 4-byte row alignment would skew RGB images whose width is not a multiple of
    // four.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // An RGB row 5 pixels wide takes 15 bytes, but with an alignment of 4 GL would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, 0, static_cast<GLint>(format), width, height, 0, format, pixelType, bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glGenerateMipmap(target);
}
