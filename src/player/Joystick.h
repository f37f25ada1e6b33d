#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace creak {

class Image;

// The on-screen walking pad. A finger on the pad gives a direction (x right, y forward)
// of length at most 1, and the knob follows it. While no finger holds the pad, the
// keyboard and gamepad axes "Horizontal" and "Vertical" drive the same direction.
class Joystick : public Component {
  public:
    float SpeedLerp = 20;
    Ref<Image> jsContainer;
    Ref<Image> joystick;
    glm::vec3 InputDirection{0};

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    void point(glm::vec2 screen);
    void setDirection(glm::vec3 direction);
    void release();
    int pointer_ = 0;
    bool held_ = false;
};

} // namespace creak
