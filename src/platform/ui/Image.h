#pragma once

#include "platform/core/ImageData.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

namespace creak {

// A rectangle filled with a sprite (or a plain colour when it has none), tinted by
// its colour. `fillAmount` (0..1) shows only the left part of it, as a bar that
// empties toward the left.
class Image : public Graphic {
  public:
    float fillAmount = 1;

    const std::shared_ptr<const ImageData>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const ImageData> sprite);
    // The file the sprite was read from ("" for none or one made in code); setting
    // it reads the file, and an unreadable file leaves no sprite (with an error).
    const std::string& spriteFile() const { return spriteFile_; }
    void setSpriteFile(const std::string& file);

    void draw(UiMesh& mesh, const ScreenRect& pixels, float scale) override;

  private:
    std::shared_ptr<const ImageData> sprite_;
    std::string spriteFile_;
};

} // namespace creak
