#include "player/FixedTouchField.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenElement.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"

namespace creak {

namespace {
constexpr int kRightButton = 1;
} // namespace

void FixedTouchField::onPointerDown(const PointerEvent& e) {
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void FixedTouchField::onPointerUp(const PointerEvent&) {
    Pressed = false;
}

void FixedTouchField::onDisable() {
    Pressed = false;
}

void FixedTouchField::update() {
    if (!Pressed) {
        TouchDist = desktopDrag();
        return;
    }
    // A finger that ended without a pointer-up leaves a stale id: the mouse stands in.
    const Touch* touch = input().touch(PointerId);
    const glm::vec2 now = touch ? touch->position : input().mousePosition();
    TouchDist = now - PointerOld;
    PointerOld = now;
}

glm::vec2 FixedTouchField::desktopDrag() const {
    const Input& in = input();
    const glm::vec2 mouse = in.mouseDelta();
    const glm::vec2 axes =
        glm::vec2(in.axis(Input::kMouseX), in.axis(Input::kMouseY)) / Input::kMouseAxisScale;
    // The axes carry the mouse motion and the right stick; the motion counts only while
    // the player means to look with the mouse.
    const glm::vec2 stick = axes - mouse;
    const bool mouseLook = in.mouseButton(kRightButton) || screenOf(engine()).cursorLocked;
    return stick + (mouseLook ? mouse : glm::vec2(0));
}

static const auto reflectFixedTouchField = Type<FixedTouchField>("FixedTouchField")
                                               .field("TouchDist", &FixedTouchField::TouchDist)
                                               .field("PointerOld", &FixedTouchField::PointerOld)
                                               .field("PointerId", &FixedTouchField::PointerId)
                                               .field("Pressed", &FixedTouchField::Pressed);

} // namespace creak
