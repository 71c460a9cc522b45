#pragma once

#include <GL/glew.h>

// An image file decoded for upload, bottom row first as GL expects. The upload knows only RGB
// and RGBA, so grey images are widened to RGB and grey-alpha ones to RGBA by the decoder.
// Shared by the toolkit's Texture and the sky's loader. GLUT thread only.
class TextureImage {
  public:
    int width = 0;
    int height = 0;
    int channels = 0; // of the decoded bytes: 3 or 4 (or the file's own count for other images)

    explicit TextureImage(const char* path);
    ~TextureImage();
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;

    // False when the file is missing or cannot be decoded.
    bool loaded() const { return bytes != nullptr; }
    // Level 0 of the texture bound at target, then its mipmaps. The decoded rows are tightly
    // packed, so the unpack alignment is 1 for the upload and restored afterwards.
    void upload(GLenum target, GLenum pixelType) const;

  private:
    unsigned char* bytes = nullptr;
};
