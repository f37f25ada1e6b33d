/*
 * Draws text as small coloured squares, one for each lit pixel of a built-in bitmap font.
 * appendDebugText finds the bitmap of a character and passes its pixels to appendRect, which adds
 * vertices to the caller's batch. debugTextWidth counts with the same advance, so text can be
 * lined up before it is drawn.
 */
#include "platform/render/DebugText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace creak {

namespace {

// A row of 5 lights the outer two columns, 6 the left and middle ones.
struct Glyph {
    char c;
    std::array<std::uint8_t, 5> rows; // top to bottom, bit 2 = left column
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 7}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {7, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}}, {'Q', {7, 5, 5, 7, 1}}, {'R', {7, 5, 6, 5, 5}},
    {'S', {7, 4, 7, 1, 7}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {'/', {1, 1, 2, 4, 4}},
    {'%', {5, 1, 2, 4, 5}},
};

const Glyph* glyph(char c) {
    // Lower-case letters share the capitals' bitmaps. The cast to unsigned char is required
    // because toupper is undefined for negative values.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == u) return &g;
    return nullptr;
}

// Three columns and one blank; the line height likewise is five rows and two blank.
constexpr float kAdvance = 4; // font pixels per character
constexpr float kLineHeight = 7;

} // namespace

void appendRect(UiBatch& batch, glm::vec2 lo, glm::vec2 hi, Color color) {
    // Corners run from bottom left to top left, top right and bottom right. The two triangles
    // share the diagonal a-c and turn the same way, and texture v is 0 at the top.
    const UiVertex a{lo, {0, 1}, color}, b{{lo.x, hi.y}, {0, 0}, color}, c{hi, {1, 0}, color},
        d{{hi.x, lo.y}, {1, 1}, color};
    batch.vertices.insert(batch.vertices.end(), {a, b, c, a, c, d});
}

void appendDebugText(UiBatch& batch, std::string_view text, glm::vec2 origin, float scale,
                     Color color) {
    glm::vec2 pen = origin;
    for (char ch : text) {
        if (ch == '\n') {
            // Screen y grows upwards, so a new line goes down by subtracting.
            pen = {origin.x, pen.y - kLineHeight * scale};
            continue;
        }
        if (const Glyph* g = glyph(ch))
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[std::size_t(row)] & (4 >> col)) {
                        // Row 0 is the top of the bitmap, hence 4 - row. At scale 2, row 0 and
                        // column 2 lie 4 right of the pen and 8 above it.
                        const glm::vec2 lo = pen + glm::vec2(float(col), float(4 - row)) * scale;
                        appendRect(batch, lo, lo + glm::vec2(scale), color);
                    }
        // Spaces and characters without a bitmap advance too, which keeps columns aligned.
        pen.x += kAdvance * scale;
    }
}

// Includes the blank column after the last character: three characters at scale 2 give 24, though
// their pixels end by 22.
float debugTextWidth(std::string_view text, float scale) {
    std::size_t longest = 0, current = 0;
    for (char ch : text) {
        current = ch == '\n' ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return float(longest) * kAdvance * scale;
}

} // namespace creak
