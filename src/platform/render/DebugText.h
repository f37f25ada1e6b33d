#pragma once

#include "platform/core/Color.h"
#include "platform/ui/UiDrawList.h"

#include <string_view>

namespace creak {

// Text in a tiny built-in 3x5 pixel font (digits, capital letters, ". : - / %"),
// as plain-colour quads in screen pixels (bottom-left origin) for the debug
// overlay. `origin` is the bottom-left corner of the first line; each font pixel
// is `scale` screen pixels; '\n' starts a line below.
void appendDebugText(UiBatch& batch, std::string_view text, glm::vec2 origin, float scale,
                     Color color);
// The width in screen pixels of the longest line.
float debugTextWidth(std::string_view text, float scale);
// A plain rectangle.
void appendRect(UiBatch& batch, glm::vec2 min, glm::vec2 max, Color color);

} // namespace creak
