/*
 * Decodes a PNG through stb_image into a DecodedImage that owns a copy of the pixels; a failed
 * load leaves them empty, which loaded() reports.
 */
#include "DecodedImage.h"

#include <stb_image.h>

DecodedImage decodePng(const std::filesystem::path& path) {
    DecodedImage image;
    // The flip setting is global to stb_image, so it is set before each load.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &image.channels, 0);
    if (data != nullptr) {
        image.pixels.assign(data, data + static_cast<std::size_t>(image.width) * image.height *
                                             image.channels);
        stbi_image_free(data);
    }
    return image;
}
