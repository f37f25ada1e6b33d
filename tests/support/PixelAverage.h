#pragma once

#include "platform/core/ImageData.h"

#include <cstddef>
#include <glm/vec2.hpp>

namespace creak::test {

// A colour read off a screenshot, each channel 0..1.
struct Pixel {
    float r, g, b;
    float brightness() const { return (r + g + b) / 3; }
};

// The mean colour of the square of pixels within `half` of `p` (screen pixels,
// bottom-left origin; images keep their top row first).
inline Pixel average(const ImageData& img, glm::vec2 p, int half = 4) {
    Pixel sum{0, 0, 0};
    int n = 0;
    for (int y = int(p.y) - half; y <= int(p.y) + half; ++y)
        for (int x = int(p.x) - half; x <= int(p.x) + half; ++x) {
            const int row = img.height - 1 - y;
            const std::size_t i = (std::size_t(row) * std::size_t(img.width) + std::size_t(x)) * 4;
            sum.r += img.pixels[i] / 255.0f;
            sum.g += img.pixels[i + 1] / 255.0f;
            sum.b += img.pixels[i + 2] / 255.0f;
            ++n;
        }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n)};
}

} // namespace creak::test
