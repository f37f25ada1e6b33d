/*
 * Computes UI rectangles by walking up the hierarchy. uiCanvasRect() recurses to the root canvas,
 * or to the topmost object when there is none, and on the way back each RectTransform places
 * itself inside its parent's result with rectIn(). Pixel rectangles are that result times the root
 * canvas's scale factor. No rectangle is stored, so changed fields show in the next query.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Canvas.h"

namespace creak {

static const auto reflectRectTransform =
    Type<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);

ScreenRect RectTransform::rectIn(const ScreenRect& parent) const {
    const glm::vec2 parentSize = parent.max - parent.min;
    const glm::vec2 anchorLow = parent.min + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parent.min + parentSize * anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    // The pivot is the same fraction of the anchor span and of the final size. In a parent 1000
    // wide with anchors 0 and 1, pivot 0.5, no offset and a sizeDelta of -20, the size is 980 and
    // the pivot lands at 500, giving 10 to 990.
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

Canvas* rootCanvasOf(const Object& object) {
    Canvas* root = nullptr;
    // Does not stop at the first canvas: the last one found is the topmost.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->object().get<Canvas>()) root = c;
    return root;
}

ScreenRect uiCanvasRect(const Object& object) {
    // Ends the recursion. A nested canvas fails isRoot() and is laid out like any other child.
    if (Canvas* c = object.get<Canvas>(); c && c->isRoot()) return c->rect();
    const Transform* parent = object.transform().parent();
    // Outside any canvas: the screen, in pixels.
    if (!parent) return {glm::vec2(0), glm::vec2(object.scene().engine().input().screenSize())};
    const ScreenRect parentRect = uiCanvasRect(parent->object());
    const RectTransform* rt = object.get<RectTransform>();
    return rt ? rt->rectIn(parentRect) : parentRect;
}

float uiScaleOf(const Object& object) {
    const Canvas* c = rootCanvasOf(object);
    return c ? c->scaleFactor() : 1.0f;
}

ScreenRect RectTransform::canvasRect() const {
    return uiCanvasRect(object());
}

ScreenRect uiPixelRect(const Object& object) {
    const ScreenRect r = uiCanvasRect(object);
    const float scale = uiScaleOf(object);
    return {r.min * scale, r.max * scale};
}

ScreenRect RectTransform::pixelRect() const {
    return uiPixelRect(object());
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 screen) const {
    const ScreenRect r = canvasRect();
    const glm::vec2 pivotAt = r.min + (r.max - r.min) * pivot;
    // The point becomes canvas units before the pivot is subtracted: at scale 2, pixel 300 with
    // the pivot at 100 gives 50.
    return screen / uiScaleOf(object()) - pivotAt;
}

std::optional<ScreenRect> RectTransform::screenRect() const {
    if (!object().activeInHierarchy()) return std::nullopt;
    return pixelRect();
}

} // namespace creak
