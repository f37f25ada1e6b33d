/*
 * Loads TrueType files and bakes their characters into one texture atlas per pixel size, using
 * stb_truetype. Font::load() shares a font between its users by path; atlas() packs the character
 * ranges on first use of a size, growing the texture until they fit, then records metrics and
 * glyph boxes in pixels with y pointing up. Layout reads these through glyph() and kerning().
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace creak {

const std::filesystem::path Font::kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// `info` points into `data`, so the bytes must stay unchanged for as long as the face is used.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Characters beyond Latin-1 that game texts use: dashes, quotes, ellipsis, euro.
constexpr int kPunctuation[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC};

struct Range {
    int first;
    int count;
    const int* list; // or null for a run from `first`
};
// Characters 32 to 126, 160 to 255, and the punctuation list. Packing and glyph lookup both go by
// position in this table, so they must walk it in the same order.
constexpr Range kRanges[] = {{32, 95, nullptr},
                             {160, 96, nullptr},
                             {0, static_cast<int>(std::size(kPunctuation)), kPunctuation}};

int codepointOf(const Range& r, int i) {
    return r.list ? r.list[i] : r.first + i;
}

// Packs every range into an atlas of the given size; false when it does not fit.
bool pack(const unsigned char* fontData, int pixelSize, int width, int height,
          std::vector<std::uint8_t>& alpha, std::vector<std::vector<stbtt_packedchar>>& chars) {
    // Cleared on each try, as a failed smaller one may have left pixels behind.
    alpha.assign(static_cast<std::size_t>(width) * height, 0);
    stbtt_pack_context pc;
    // The padding of one pixel keeps neighbouring glyphs from bleeding into each other when the
    // texture is filtered.
    if (!stbtt_PackBegin(&pc, alpha.data(), width, height, 0, 1, nullptr)) return false;
    std::vector<stbtt_pack_range> ranges;
    chars.assign(std::size(kRanges), {});
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        const Range& r = kRanges[i];
        chars[i].resize(static_cast<std::size_t>(r.count));
        stbtt_pack_range pr{};
        // STBTT_POINT_SIZE makes the size mean the em square rather than ascent to descent; it
        // must agree with the em scale atlas() uses for metrics and kerning.
        pr.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        pr.first_unicode_codepoint_in_range = r.list ? 0 : r.first;
        pr.array_of_unicode_codepoints = r.list ? const_cast<int*>(r.list) : nullptr;
        pr.num_chars = r.count;
        pr.chardata_for_range = chars[i].data();
        ranges.push_back(pr);
    }
    const int ok =
        stbtt_PackFontRanges(&pc, fontData, 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pc);
    return ok != 0;
}

} // namespace

// A character outside the baked ranges shows as "?", or as an empty glyph if the atlas has none.
// The reference stays valid because both results outlive the call.
const Glyph& FontAtlas::glyph(char32_t c) const {
    static const Glyph none;
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    it = glyphs.find(U'?');
    return it != glyphs.end() ? it->second : none;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    return font ? static_cast<float>(font->kerningUnits(left, right)) * scale : 0.0f;
}

int Font::kerningUnits(char32_t left, char32_t right) const {
    return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                         static_cast<int>(right));
}

Font::Font(std::string file, std::unique_ptr<Face> face)
    : file_(std::move(file)), face_(std::move(face)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
    // Weak pointers let a font go with its last user; a later load of that path reads the file
    // again. A failed load leaves its entry empty, so it is retried too.
    static std::map<std::string, std::weak_ptr<Font>> loaded;
    // Normalised so that "a/./b.ttf" and "a/b.ttf" share one font.
    const std::string key = file.lexically_normal().string();
    if (auto shared = loaded[key].lock()) return shared;

    auto face = std::make_unique<Face>();
    std::ifstream in(key, std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) face->data.clear();
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        log::error("cannot read font '" + key +
                   "': " + (face->data.empty() ? "missing or empty file" : "not a TrueType font"));
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(key, std::move(face)));
    loaded[key] = font;
    return font;
}

const FontAtlas& Font::atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return it->second;

    std::vector<std::uint8_t> alpha;
    std::vector<std::vector<stbtt_packedchar>> chars;
    // The smaller side doubles, or the width when both are equal: 128x128, 256x128, 256x256,
    // 512x256 and so on. The last size tried is 4096x2048.
    int width = 128, height = 128;
    bool packed = false;
    while (!(packed = pack(face_->data.data(), pixelSize, width, height, alpha, chars)) &&
           width < 4096)
        (height < width ? height : width) *= 2;

    // The entry is made before the check, so a size that does not fit is remembered without glyphs
    // and is neither packed nor reported again.
    FontAtlas& atlas = atlases_[pixelSize];
    if (!packed) {
        log::error("font '" + file_ + "' does not fit an atlas at " + std::to_string(pixelSize) +
                   " pixels");
        return atlas;
    }
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->name = file_ + "@" + std::to_string(pixelSize);
    // White everywhere with the coverage in alpha, so the vertex colour alone decides the colour
    // of the text.
    image->pixels.resize(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i)
        image->pixels[i * 4 + 3] = alpha[i];
    atlas.image = std::move(image);

    const float scale =
        stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    atlas.font = this;
    atlas.scale = scale;
    atlas.ascent = ascent * scale;
    atlas.descent = descent * scale;
    // stb gives descent as a negative number: 1900, -480 and a gap of 20 at scale 0.01 make a line
    // height of 24.
    atlas.lineHeight = (ascent - descent + lineGap) * scale;

    for (std::size_t r = 0; r < std::size(kRanges); ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            // Starting at zero for each character makes the quad relative to the pen on the
            // baseline.
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(chars[r].data(), width, height, i, &x, &y, &q, 0);
            Glyph g;
            // stb's y points down, so the sign flips and top and bottom swap: y0 = -10 and y1 = 2
            // become min.y = -2 and max.y = 10. Texture coordinates keep v = 0 at the top.
            g.min = {q.x0, -q.y1};
            g.max = {q.x1, -q.y0};
            g.uvTopLeft = {q.s0, q.t0};
            g.uvBottomRight = {q.s1, q.t1};
            g.advance = chars[r][static_cast<std::size_t>(i)].xadvance;
            atlas.glyphs[static_cast<char32_t>(codepointOf(kRanges[r], i))] = g;
        }
    return atlas;
}

} // namespace creak
