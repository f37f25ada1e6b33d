/*
 * Paints overlay batches into a float colour buffer, then turns it into an 8-bit RGBA image.
 * Batches and their triangles are drawn in list order, so later ones cover earlier ones. The
 * buffer's rows run up like the screen's, and rasterize turns them over for the image. pixelAt
 * undoes that, so tests can use layout coordinates.
 */
#include "OverlayRaster.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <stb/stb_image_write.h>

namespace creak::test {
namespace {

// Without a texture the result is white, so the vertex colour comes through unchanged. The clamp
// matters at the far edge: u = 1 on a texture 4 wide gives 4, which is held to column 3.
glm::vec4 sample(const ImageData* tex, glm::vec2 uv) {
    if (!tex || tex->width == 0) return glm::vec4(1);
    const int x =
        std::clamp(static_cast<int>(uv.x * static_cast<float>(tex->width)), 0, tex->width - 1);
    const int y =
        std::clamp(static_cast<int>(uv.y * static_cast<float>(tex->height)), 0, tex->height - 1);
    const std::uint8_t* p = &tex->pixels[(static_cast<std::size_t>(y) * tex->width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Twice the signed area of a, b, p; the sign tells on which side of the line from a to b the point
// lies.
float edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void triangle(std::vector<glm::vec4>& frame, int width, int height, const UiVertex* v,
              const ImageData* tex) {
    // The sign depends on the winding. Dividing the weights by it makes them positive inside
    // either way, so both windings are drawn; a zero area can't be divided by and covers nothing.
    const float area = edge(v[0].position, v[1].position, v[2].position);
    if (area == 0) return;
    const glm::vec2 lo = glm::min(v[0].position, glm::min(v[1].position, v[2].position));
    const glm::vec2 hi = glm::max(v[0].position, glm::max(v[1].position, v[2].position));
    for (int y = std::max(0, static_cast<int>(lo.y));
         y < std::min(height, static_cast<int>(std::ceil(hi.y))); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x));
             x < std::min(width, static_cast<int>(std::ceil(hi.x))); ++x) {
            // Tested at the pixel's centre. With corners (0, 0), (4, 0), (0, 4) the area is 16,
            // and pixel (0, 1) at (0.5, 1.5) gets weights 0.5, 0.125 and 0.375.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float w0 = edge(v[1].position, v[2].position, p) / area;
            const float w1 = edge(v[2].position, v[0].position, p) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const glm::vec2 uv = v[0].uv * w0 + v[1].uv * w1 + v[2].uv * w2;
            const glm::vec4 c = sample(tex, uv) * v[0].color.vec();
            glm::vec4& dst = frame[static_cast<std::size_t>(y) * width + x];
            dst = glm::vec4(glm::mix(glm::vec3(dst), glm::vec3(c), c.a), 1);
        }
}

} // namespace

ImageData rasterize(const std::vector<UiBatch>& batches, int width, int height, Color background) {
    std::vector<glm::vec4> frame(static_cast<std::size_t>(width) * height, background.vec());
    for (const UiBatch& b : batches)
        for (std::size_t i = 0; i + 2 < b.vertices.size(); i += 3)
            triangle(frame, width, height, &b.vertices[i], b.texture.get());
    ImageData out;
    out.width = width;
    out.height = height;
    out.pixels.resize(frame.size() * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows of the picture run top to bottom; the screen's y runs up.
            const glm::vec4 c =
                glm::clamp(frame[static_cast<std::size_t>(height - 1 - y) * width + x], 0.0f, 1.0f);
            // Rounded to the nearest, so 0.5 becomes 128.
            for (int k = 0; k < 4; ++k)
                out.pixels[(static_cast<std::size_t>(y) * width + x) * 4 + k] =
                    static_cast<std::uint8_t>(std::lround(c[k] * 255));
        }
    return out;
}

bool writePng(const ImageData& image, const std::filesystem::path& file) {
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

// x and y have to lie inside the image.
glm::u8vec4 pixelAt(const ImageData& image, int x, int y) {
    const std::uint8_t* p =
        &image.pixels[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace creak::test
