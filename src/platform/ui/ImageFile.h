#pragma once

#include "platform/core/ImageData.h"

#include <filesystem>
#include <memory>

namespace creak {

// Reads a picture file (PNG, JPEG, TGA, BMP) as RGBA8. Loading the same path again
// while the first copy is in use returns that copy, so images of one sprite share a
// texture and draw in one batch. Null, with an error naming the file, when it
// cannot be read.
std::shared_ptr<const ImageData> loadImage(const std::filesystem::path& file);

} // namespace creak
