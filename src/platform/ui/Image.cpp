/*
 * Draws an image as one quad, cut off on the right by fillAmount. Both setters write the sprite
 * and its file name together, so the two stay in step.
 */
#include "platform/ui/Image.h"

#include "platform/core/ImageFile.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UiMesh.h"

#include <glm/common.hpp>

namespace creak {

static const auto reflectImage = Type<Image>("Image")
                                     .base<Graphic>()
                                     .property("sprite", &Image::spriteFile, &Image::setSpriteFile)
                                     .field("fillAmount", &Image::fillAmount);

void Image::setSprite(std::shared_ptr<const ImageData> sprite) {
    sprite_ = std::move(sprite);
    spriteFile_.clear();
}

void Image::setSpriteFile(const std::string& file) {
    sprite_ = file.empty() ? nullptr : loadSharedImage(file);
    spriteFile_ = file;
}

void Image::draw(UiMesh& mesh, const ScreenRect& pixels, float) {
    const float fill = glm::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    ScreenRect shown = pixels;
    shown.max.x = glm::mix(pixels.min.x, pixels.max.x, fill);
    // The rectangle and the texture are cut by the same fraction, so the picture is cropped, not
    // squeezed: 0.25 of a 200 pixel wide image draws 50 pixels with u from 0 to 0.25.
    mesh.quad(shown, {0, 0}, {fill, 1}, drawColor(), sprite_);
}

} // namespace creak
