#pragma once

#include "platform/core/ImageData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace creak {

// A picture read into RGBA8, or the reason it could not be.
struct ImageResult {
    std::shared_ptr<ImageData> image;
    std::string error; // names the file
};

// PNG, JPEG, TGA or BMP from a file, read afresh.
ImageResult loadImage(const std::filesystem::path& file);
// The same, but while the picture of that path is in use anywhere the same copy is
// returned, so images of one sprite share a texture and draw in one batch. Null,
// with an error naming the file in the log, when it cannot be read.
std::shared_ptr<const ImageData> loadSharedImage(const std::filesystem::path& file);
// The same from bytes in memory; `name` goes into errors and the image's name.
ImageResult decodeImage(std::span<const std::uint8_t> bytes, const std::string& name);
// One colour, for light maps and plain textures made in code.
std::shared_ptr<ImageData> solidImage(int width, int height, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b, std::uint8_t a = 255);
// Writes a PNG; false when it cannot.
bool savePng(const ImageData& image, const std::filesystem::path& file);

} // namespace creak
