#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace creak {

// A rectangle on the screen in pixels, origin at the bottom-left corner, y up.
struct ScreenRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 at(float u, float v) const { return min + (max - min) * glm::vec2(u, v); }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

// An on-screen element a pointer can land on; the scenario runner presses it by its
// object path. Implemented by user-interface components next to Component.
class ScreenElement {
  public:
    virtual ~ScreenElement() = default;
    // Where it is drawn now; empty while it is not shown.
    virtual std::optional<ScreenRect> screenRect() const = 0;
};

// What a user-interface component hears about a pointer (a touch or the mouse).
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0};      // screen pixels, bottom-left origin
    glm::vec2 delta{0};         // since the previous event of this pointer
    glm::vec2 pressPosition{0}; // where it went down
};

} // namespace creak
