/*
 * Maps a pointer position along a track to a value, and the value back to the anchors of the fill
 * and handle. Pointer events go through setFromPointer() to setValue(), which tells the listeners;
 * lateUpdate() then moves the visuals, so values set from code show the same way.
 */
#include "platform/ui/Slider.h"

#include "platform/reflect/Registry.h"

#include <cmath>
#include <glm/common.hpp>

namespace creak {

static const auto reflectSlider = Type<Slider>("Slider")
                                      .base<Selectable>()
                                      .field("minValue", &Slider::minValue)
                                      .field("maxValue", &Slider::maxValue)
                                      .field("wholeNumbers", &Slider::wholeNumbers)
                                      .property("value", &Slider::value, &Slider::setValue)
                                      .field("fillRect", &Slider::fillRect)
                                      .field("handleRect", &Slider::handleRect);

float Slider::value() const {
    // Sorted because the range may run backwards. With minValue 10 and maxValue 0, a quarter along
    // the track gives 7.5, and normalizedValue() turns that back into 0.25.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float v = glm::clamp(value_, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float before = value();
    value_ = v;
    // Compares what is read, not what is stored: with wholeNumbers, going from 3.1 to 3.4 reads 3
    // both times and calls no listener.
    if (value() != before) onValueChanged.invoke(value());
}

float Slider::normalizedValue() const {
    return maxValue == minValue
               ? 0.0f
               : glm::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::lateUpdate() {
    // The override has to call the base, which applies the state tint.
    Selectable::lateUpdate();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
    }
    if (RectTransform* handle = handleRect.get()) {
        // Equal x anchors keep the handle's width at sizeDelta.x while it moves with the value.
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
    }
}

void Slider::setFromPointer(glm::vec2 screen) {
    if (!isInteractable()) return;
    // The track is the parent's rectangle, since the fill or handle itself moves with the value.
    const RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    const Transform* trackParent = moving ? moving->transform().parent() : nullptr;
    const ScreenRect track = uiPixelRect(trackParent ? trackParent->object() : object());
    const float width = track.max.x - track.min.x;
    if (width <= 0) return;
    const float t = glm::clamp((screen.x - track.min.x) / width, 0.0f, 1.0f);
    setValue(glm::mix(minValue, maxValue, t));
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    setFromPointer(e.position);
}

} // namespace creak
