/*
 * Decodes an image file into four-channel pixels and shares one copy between callers that ask for
 * the same normalised path.
 */
#include "platform/ui/ImageFile.h"

#include "platform/core/Log.h"

#include <map>
#include <stb/stb_image.h>
#include <string>

namespace creak {

std::shared_ptr<const ImageData> loadImage(const std::filesystem::path& file) {
    static std::map<std::string, std::weak_ptr<const ImageData>> loaded;
    const std::string key = file.lexically_normal().string();
    if (auto shared = loaded[key].lock()) return shared;

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(key.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log::error("cannot read image '" + key + "': " + stbi_failure_reason());
        return nullptr;
    }
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    image->name = key;
    stbi_image_free(pixels);
    // The map keeps only a weak pointer, so the pixels go with their last user and a later call
    // reads the file again.
    loaded[key] = image;
    return image;
}

} // namespace creak
