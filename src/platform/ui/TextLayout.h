#pragma once

#include "platform/input/ScreenElement.h"

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace creak {

struct FontAtlas;

// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GlyphQuad {
    ScreenRect rect; // screen pixels
    glm::vec2 uvTopLeft{0};
    glm::vec2 uvBottomRight{0};
};

// Lays out UTF-8 text in a box (pixels): lines break at "\n" and, when `wrap`, at
// the last space that keeps a line inside the box's width (a word longer than the
// box overflows on a line of its own). Lines are aligned by `anchor`; text taller
// than the box overflows it. Baselines and line starts sit on whole pixels.
std::vector<GlyphQuad> layoutText(const FontAtlas& font, std::string_view text,
                                  const ScreenRect& box, TextAnchor anchor, bool wrap);

// Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace creak
