#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace creak {

// A text in a TrueType font, laid out inside the object's rectangle. `fontSize` is
// in canvas units, so texts grow and shrink with the canvas; each size on screen
// is baked into an atlas of its own for sharp letters.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    Text();
    // The font file ("" for the default); an unreadable file draws nothing (with an error).
    const std::string& fontFile() const { return fontFile_; }
    void setFontFile(const std::string& file);
    const std::shared_ptr<Font>& font() const { return font_; }

    void draw(UiMesh& mesh, const ScreenRect& pixels, float scale) override;

  private:
    struct Laid {
        std::string text;
        int pixelSize = 0;
        TextAnchor alignment{};
        bool wrap = false;
        ScreenRect box;
        std::vector<GlyphQuad> quads;
    };
    std::string fontFile_;
    std::shared_ptr<Font> font_;
    Laid laid_;
};

} // namespace creak
