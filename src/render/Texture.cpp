/*
 * Decodes an image and makes a GL texture of it, keeping the name and target for later binds. A
 * failed decode is printed, and the object then holds a valid name with no image.
 */
#include "render/Texture.h"

#include <iostream>

#include "render/TextureImage.h"

Texture::Texture(const char* image, GLenum texType, GLenum slot, GLenum pixelType) {
    type = texType;
    const TextureImage decoded(image);
    if (!decoded.loaded()) {
        std::cerr << "Failed to load texture" << image << "!" << std::endl;
    }

    glGenTextures(1, &ID);
    // The slot stays the active unit after construction, although its binding is cleared at the
    // end.
    glActiveTexture(slot);
    glBindTexture(texType, ID);

    glTexParameteri(texType, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(texType, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(texType, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(texType, GL_TEXTURE_WRAP_T, GL_REPEAT);

    if (decoded.loaded()) {
        decoded.upload(texType, pixelType);
    }

    glBindTexture(texType, 0);
}

void Texture::texUnit(Shader& shader, const char* uniform, GLuint unit) {
    GLint location = glGetUniformLocation(shader.ID, uniform);
    // glUniform1i writes to the current program, so the shader must be activated before the unit
    // is set.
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
