/*
 * Reads pictures into RGBA8 memory, makes plain ones and writes PNGs, with stb doing the decoding
 * and encoding. File loading goes through the in-memory decoder, and shared loading adds a cache
 * on top that doesn't own its pictures.
 */
#include "platform/core/ImageFile.h"

#include "platform/core/Log.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stb_image.h>
#include <stb_image_write.h>
#include <vector>

namespace creak {

ImageResult decodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the buffer w * h * 4 bytes whatever the file holds; the channel
    // count returned is the file's own and goes unused.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) return {nullptr, name + ": not a readable image (" + stbi_failure_reason() + ")"};
    auto image = std::make_shared<ImageData>();
    image->width = w;
    image->height = h;
    image->pixels.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    image->name = name;
    image->version = 1;
    stbi_image_free(data);
    return {image, ""};
}

ImageResult loadImage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.string() + ": cannot open the file"};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ImageResult r = decodeImage(bytes, file.string());
    // The full path served for decoding errors; the finished image keeps only the stem, so
    // "art/door.png" becomes "door".
    if (r.image) r.image->name = file.stem().string();
    return r;
}

std::shared_ptr<const ImageData> loadSharedImage(const std::filesystem::path& file) {
    // Weak pointers let a picture be freed once its last user drops it; the next request then
    // reads the file again.
    static std::map<std::string, std::weak_ptr<const ImageData>> loaded;
    // Normalising makes "a/../b.png" and "b.png" one entry. It works on the text alone, so links
    // are not resolved.
    const std::string key = file.lexically_normal().string();
    if (auto shared = loaded[key].lock()) return shared;
    ImageResult r = loadImage(key);
    // A failure leaves the entry empty, so the next request tries the file again.
    if (!r.image) {
        log::error(r.error);
        return nullptr;
    }
    loaded[key] = r.image;
    return r.image;
}

std::shared_ptr<ImageData> solidImage(int width, int height, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b, std::uint8_t a) {
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->version = 1;
    image->pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        image->pixels[i] = r;
        image->pixels[i + 1] = g;
        image->pixels[i + 2] = b;
        image->pixels[i + 3] = a;
    }
    return image;
}

bool savePng(const ImageData& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) return false;
    // The last argument is the row stride in bytes, with no padding between rows.
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

} // namespace creak
