#pragma once

#include "platform/core/ImageData.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace creak {

// One baked character: where it sits relative to the pen on the baseline (pixels,
// y up) and where it is in the atlas.
struct Glyph {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvTopLeft{0};
    glm::vec2 uvBottomRight{0};
    float advance = 0;
};

// A font baked at one pixel size: printable ASCII, Latin-1 and the common
// typographic punctuation, white with the coverage in alpha.
class Font;

struct FontAtlas {
    std::shared_ptr<const ImageData> image;
    const Font* font = nullptr;
    float scale = 0;   // pixels per font unit
    float ascent = 0;  // above the baseline, pixels
    float descent = 0; // below the baseline, negative
    float lineHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    // The glyph of a character; "?" for one the atlas does not hold.
    const Glyph& glyph(char32_t c) const;
    // The change of the pen's advance between two neighbouring characters, pixels.
    float kerning(char32_t left, char32_t right) const;
};

// A TrueType font file, baked on demand at each pixel size asked for.
class Font {
  public:
    // The typeface texts use unless told otherwise (DejaVu Sans, installed by the
    // fonts-dejavu-core package).
    static const std::filesystem::path kDefaultFile;

    // Shared per path; null, with an error naming the file, when it cannot be read.
    static std::shared_ptr<Font> load(const std::filesystem::path& file);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // `pixelSize` is the height of the em square in pixels (clamped to 1..kMaxPixelSize).
    // An atlas that cannot be packed holds no glyphs (with an error).
    static constexpr int kMaxPixelSize = 256;
    const FontAtlas& atlas(int pixelSize);
    const std::string& file() const { return file_; }
    // The kerning of a pair of characters in font units.
    int kerningUnits(char32_t left, char32_t right) const;

  private:
    struct Face;
    Font(std::string file, std::unique_ptr<Face> face);
    std::string file_;
    std::unique_ptr<Face> face_;
    std::map<int, FontAtlas> atlases_;
};

} // namespace creak
