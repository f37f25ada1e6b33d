#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace creak {

// The on-screen look area: the drag of the finger on it this frame, in pixels. While
// no finger holds it, the mouse drags it when its right button is held or the pointer
// is locked, and the gamepad's right stick drags it always.
class FixedTouchField : public Component {
  public:
    glm::vec2 TouchDist{0};
    glm::vec2 PointerOld{0};
    int PointerId = 0;
    bool Pressed = false;

    void update() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    glm::vec2 desktopDrag() const;
};

} // namespace creak
