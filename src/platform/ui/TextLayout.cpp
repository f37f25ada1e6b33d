/*
 * Turns UTF-8 text into positioned glyph quads. The text is decoded to code points, split at
 * newlines into paragraphs, and each paragraph is broken into measured lines; a last pass aligns
 * the lines in the box and walks a pen along them. Measuring and placing must add up the same
 * kerning and advances, or aligned lines would miss their edge.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

#include <cmath>
#include <string>

namespace creak {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // The lead byte's payload bits; each continuation byte adds six more. For E2 82 AC: 0x2,
        // then 0x82, then 0x20AC, the euro sign.
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a malformed sequence only one byte is skipped, so a valid character right behind
        // it survives: E2 82 41 gives U+FFFD twice and then "A".
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

namespace {

struct Line {
    std::u32string chars;
    float width = 0; // without trailing spaces
};

// The width of `s` set after the character `before` (0 at the start of a line).
float advanceOf(const FontAtlas& font, std::u32string_view s, char32_t before) {
    float w = 0;
    for (char32_t c : s) {
        if (before) w += font.kerning(before, c);
        w += font.glyph(c).advance;
        before = c;
    }
    return w;
}

// Greedy breaking of one paragraph into lines no wider than `maxWidth`.
void breakParagraph(const FontAtlas& font, std::u32string_view para, float maxWidth, bool wrap,
                    std::vector<Line>& lines) {
    Line line;
    float pen = 0;
    std::size_t i = 0;
    while (i < para.size()) {
        const bool space = para[i] == U' ';
        std::size_t end = i;
        while (end < para.size() && (para[end] == U' ') == space)
            ++end;
        const std::u32string_view token = para.substr(i, end - i);
        // Includes the kerning between the line's last character and this token's first.
        float w = advanceOf(font, token, line.chars.empty() ? 0 : line.chars.back());
        // A line that holds no word yet is not broken, so a word wider than the box does not leave
        // an empty line above it. With a maximum of 100, a 60 wide word and a 5 wide space put the
        // pen at 65; another 60 wide word would reach 125 and starts a new line.
        if (!space && wrap && line.width > 0 && pen + w > maxWidth) {
            lines.push_back(line);
            line = Line{};
            pen = 0;
            // Measured again because the token now starts a line and has no character before it to
            // kern with.
            w = advanceOf(font, token, 0);
        }
        // Spaces before a break stay at the end of the line they follow, uncounted.
        line.chars.append(token);
        pen += w;
        if (!space) line.width = pen;
        i = end;
    }
    // Pushed even when empty, so blank lines keep their height and layoutText() has at least one
    // line to count.
    lines.push_back(line);
}

} // namespace

std::vector<GlyphQuad> layoutText(const FontAtlas& font, std::string_view text,
                                  const ScreenRect& box, TextAnchor anchor, bool wrap) {
    std::vector<Line> lines;
    const std::u32string chars = decodeUtf8(text);
    const float maxWidth = box.max.x - box.min.x;
    for (std::size_t start = 0;;) {
        const std::size_t end = chars.find(U'\n', start);
        // Without a further newline `end` is npos; the length is then huge and substr() cuts it to
        // the rest of the text.
        const std::u32string_view para = std::u32string_view(chars).substr(start, end - start);
        breakParagraph(font, para, maxWidth, wrap, lines);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }

    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    // Descent is negative, so subtracting it adds height. Ascent 12, descent -3, line height 18
    // and two lines give 33; centred in a box from 0 to 99 the top is 66 and the baselines are 54
    // and 36.
    const float blockHeight =
        font.ascent - font.descent + font.lineHeight * static_cast<float>(lines.size() - 1);
    const float top = row == 0   ? box.max.y
                      : row == 1 ? (box.min.y + box.max.y + blockHeight) / 2
                                 : box.min.y + blockHeight;

    std::vector<GlyphQuad> quads;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float left = column == 0   ? box.min.x
                           : column == 1 ? (box.min.x + box.max.x - line.width) / 2
                                         : box.max.x - line.width;
        glm::vec2 pen{std::round(left),
                      std::round(top - font.ascent - font.lineHeight * static_cast<float>(l))};
        char32_t before = 0;
        for (char32_t c : line.chars) {
            if (before) pen.x += font.kerning(before, c);
            before = c;
            const Glyph& g = font.glyph(c);
            // Glyphs without area, such as a space, make no quad but still move the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y)
                quads.push_back({{pen + g.min, pen + g.max}, g.uvTopLeft, g.uvBottomRight});
            pen.x += g.advance;
        }
    }
    return quads;
}

} // namespace creak
