#include "render/Texture.h"

#include <iostream>

#include <stb_image.h>

namespace {

// The upload knows only RGB and RGBA, so grey images are widened by the decoder.
int channelsToDecode(const char* image) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info(image, &width, &height, &channels) == 0) {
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

Texture::Texture(const char* image, GLenum texType, GLenum slot, GLenum pixelType) {
    type = texType;

    int widthImg = 0;
    int heightImg = 0;
    int numColCh = 0;
    stbi_set_flip_vertically_on_load(1);
    int wanted = channelsToDecode(image);
    unsigned char* bytes = stbi_load(image, &widthImg, &heightImg, &numColCh, wanted);
    if (bytes == nullptr) {
        std::cerr << "Failed to load texture" << image << "!" << std::endl;
    }
    if (wanted != 0) {
        numColCh = wanted;
    }

    glGenTextures(1, &ID);
    glActiveTexture(slot);
    glBindTexture(texType, ID);

    glTexParameteri(texType, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(texType, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(texType, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(texType, GL_TEXTURE_WRAP_T, GL_REPEAT);

    if (bytes != nullptr) {
        GLenum format = numColCh == 4 ? GL_RGBA : GL_RGB;
        // Decoded rows are tightly packed; GL's default 4-byte row alignment would skew RGB
        // images whose width is not a multiple of four.
        GLint previousAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(texType, 0, static_cast<GLint>(format), widthImg, heightImg, 0, format,
                     pixelType, bytes);
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
        glGenerateMipmap(texType);
        stbi_image_free(bytes);
    }

    glBindTexture(texType, 0);
}

void Texture::texUnit(Shader& shader, const char* uniform, GLuint unit) {
    GLint location = glGetUniformLocation(shader.ID, uniform);
    shader.Activate();
    glUniform1i(location, static_cast<GLint>(unit));
}

void Texture::Bind() {
    glBindTexture(type, ID);
}

void Texture::Unbind() {
    glBindTexture(type, 0);
}

void Texture::Delete() {
    glDeleteTextures(1, &ID);
}
