#pragma once

#include "platform/core/ImageData.h"
#include "platform/ui/UiDrawList.h"

#include <filesystem>
#include <vector>

namespace creak::test {

// Draws a frame's overlay batches on the CPU, as the renderer would (textures
// sampled at the nearest texel, alpha blended over `background`), so a test can
// look at the interface without a GPU.
ImageData rasterize(const std::vector<UiBatch>& batches, int width, int height, Color background);
bool writePng(const ImageData& image, const std::filesystem::path& file);
// The pixel at screen coordinates (bottom-left origin), RGBA 0..255.
glm::u8vec4 pixelAt(const ImageData& image, int x, int y);

} // namespace creak::test
