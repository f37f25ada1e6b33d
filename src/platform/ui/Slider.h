#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCallbacks.h"

namespace creak {

// A value between `minValue` and `maxValue` set by pressing or dragging along it
// from left (minimum) to right (maximum). The track is the rectangle of the
// handle's parent (or the fill's parent, or the slider itself). The fill stretches
// from the left of its parent to the value, the handle sits at the value.
//
// The value is kept as set and read within the range (rounded with
// `wholeNumbers`), so the order in which a scene sets the range and the value
// does not matter.
class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Called with the new value whenever a change of the value changes what it reads.
    UiCallbacks<float> onValueChanged;

    float value() const;
    void setValue(float v);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;

    void lateUpdate() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  private:
    void setFromPointer(glm::vec2 screen);
    float value_ = 0;
};

} // namespace creak
