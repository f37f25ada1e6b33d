#pragma once

#include "platform/core/Component.h"
#include "platform/input/ScreenElement.h"

#include <glm/vec2.hpp>

namespace creak {

// The root of an on-screen user interface. Its children are laid out in canvas
// units, which are screen pixels divided by the scale factor:
//
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match)
//
// With the default match of 1 the canvas scales by height: at any screen size the
// canvas is 720 units high and as wide as the screen's aspect makes it, so a
// layout made for 1280x720 keeps its sizes and elements anchored to the corners
// stay in the corners. A match of 0 scales by width instead.
//
// Canvases draw in `sortingOrder` (then in the order they were enabled); a Canvas
// inside another canvas is laid out as an ordinary child of it.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1;
    int sortingOrder = 0;

    static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match);
    float scaleFactor() const;
    // The whole screen in canvas units, origin bottom-left.
    ScreenRect rect() const;
    // False for a canvas nested in another one.
    bool isRoot() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace creak
