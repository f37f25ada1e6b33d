/*
 * Draws a string as textured glyph quads and keeps the latest layout, so an unchanged text is not
 * laid out again. Each draw picks the atlas for the current pixel size, redoes the layout if an
 * input differs, and passes the quads to the mesh.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/UiMesh.h"

#include <cmath>

namespace creak {

static const auto reflectText = Type<Text>("Text")
                                    .base<Graphic>()
                                    .field("text", &Text::text)
                                    .field("fontSize", &Text::fontSize)
                                    .field("alignment", &Text::alignment)
                                    .field("wrap", &Text::wrap)
                                    .property("font", &Text::fontFile, &Text::setFontFile);

Text::Text() {
    setFontFile("");
}

void Text::setFontFile(const std::string& file) {
    fontFile_ = file;
    font_ = Font::load(file.empty() ? Font::kDefaultFile : std::filesystem::path(file));
    // The kept quads hold texture coordinates from the old font's atlas, and the comparison in
    // draw() does not look at the font.
    laid_ = {};
}

void Text::draw(UiMesh& mesh, const ScreenRect& pixels, float scale) {
    if (!font_ || text.empty()) return;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    if (pixelSize <= 0) return;
    const FontAtlas& atlas = font_->atlas(pixelSize);
    const bool same = laid_.pixelSize == pixelSize && laid_.alignment == alignment &&
                      laid_.wrap == wrap && laid_.box.min == pixels.min &&
                      laid_.box.max == pixels.max && laid_.text == text;
    if (!same)
        laid_ = {text, pixelSize, alignment,
                 wrap, pixels,    layoutText(atlas, text, pixels, alignment, wrap)};
    // Colour stays out of the kept layout, so a fade needs no new layout.
    const Color c = drawColor();
    for (const GlyphQuad& q : laid_.quads)
        mesh.quad(q.rect, q.uvTopLeft, q.uvBottomRight, c, atlas.image);
}

} // namespace creak
