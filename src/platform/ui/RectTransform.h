#pragma once

#include "platform/core/Component.h"
#include "platform/input/ScreenElement.h"

#include <glm/vec2.hpp>

namespace creak {

class Canvas;

// Where a user-interface object sits inside its parent's rectangle, in canvas
// units with the origin at the bottom-left and y up. The anchors are fractions of
// the parent's rectangle; when both anchors coincide the object keeps `sizeDelta`
// as its size, when they differ it stretches with the parent and `sizeDelta` is
// added to the stretched size. `anchoredPosition` is the offset of the pivot from
// the anchor point. An object under a canvas without a RectTransform takes its
// parent's rectangle; the object carrying the root Canvas always covers the screen.
// Only these fields place UI objects: their Transform position, rotation and
// scale are not used.
class RectTransform : public Component, public ScreenElement {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100, 100};

    // This object's rectangle given its parent's.
    ScreenRect rectIn(const ScreenRect& parent) const;
    // In canvas units and in screen pixels, from the hierarchy as it is now.
    ScreenRect canvasRect() const;
    ScreenRect pixelRect() const;
    // A screen point relative to this object's pivot, in canvas units.
    glm::vec2 screenToLocal(glm::vec2 screen) const;

    std::optional<ScreenRect> screenRect() const override;

    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
};

// The root canvas above (or on) an object, or null.
Canvas* rootCanvasOf(const Object& object);
// An object's rectangle in canvas units: its RectTransform's, its parent's when it
// has none, the whole screen for the root canvas object.
ScreenRect uiCanvasRect(const Object& object);
ScreenRect uiPixelRect(const Object& object);
// The factor from canvas units to screen pixels for an object (1 outside a canvas).
float uiScaleOf(const Object& object);

} // namespace creak
