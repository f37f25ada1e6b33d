/*
 * Turns a finger on the pad, or the movement axes when there is none, into InputDirection and
 * moves the knob to match. Pointer events go through point() and the axes through update(), and
 * both end in setDirection(), which limits the length. held_ decides which source is in charge,
 * and release() resets direction and knob together.
 */
#include "player/Joystick.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenElement.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace creak {

namespace {
// How far the knob travels: a third of the pad, stretched a little past it.
constexpr float kKnobReach = 1.6f / 3.0f;
} // namespace

void Joystick::start() {
    InputDirection = glm::vec3(0);
}

void Joystick::onEnable() {
    release();
}

void Joystick::onDisable() {
    release();
}

void Joystick::update() {
    // The axes would otherwise overwrite the finger's direction in each update.
    if (held_) return;
    setDirection({input().axis(Input::kHorizontal), input().axis(Input::kVertical), 0});
}

void Joystick::onPointerDown(const PointerEvent& e) {
    held_ = true;
    pointer_ = e.pointerId;
    point(e.position);
}

void Joystick::onDrag(const PointerEvent& e) {
    // Other fingers are ignored; pointer_ is the one that pressed last.
    if (held_ && e.pointerId == pointer_) point(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

void Joystick::point(glm::vec2 screen) {
    const RectTransform* pad = jsContainer ? jsContainer->object().get<RectTransform>() : nullptr;
    if (!pad) return;
    const ScreenRect r = pad->canvasRect();
    const glm::vec2 size = r.max - r.min;
    // A pad without a size would make the division below meaningless.
    if (size.x <= 0 || size.y <= 0) return;
    const glm::vec2 local = pad->screenToLocal(screen) / size;
    // Half the pad's size away from the local origin counts as 1, so a quarter of its width gives
    // 0.5.
    setDirection({2 * local.x, 2 * local.y, 0});
}

void Joystick::setDirection(glm::vec3 direction) {
    // Short directions keep their length, so a slight push stays slight. Longer ones are cut to 1:
    // (1, 1) becomes about (0.71, 0.71).
    const float length = glm::length(direction);
    if (length <= 0.00001f)
        direction = glm::vec3(0);
    else if (length > 1)
        direction /= length;
    InputDirection = direction;
    RectTransform* knob = joystick ? joystick->object().get<RectTransform>() : nullptr;
    const RectTransform* pad = jsContainer ? jsContainer->object().get<RectTransform>() : nullptr;
    // InputDirection is already set, so walking works without the images.
    if (!knob || !pad) return;
    const ScreenRect r = pad->canvasRect();
    // On a pad 300 wide, a full push puts the knob 160 from its rest position.
    const glm::vec2 target = glm::vec2(direction) * (r.max - r.min) * kKnobReach;
    // At 60 frames a second and a SpeedLerp of 20 the knob covers a third of the remaining way.
    // The clamp keeps a long frame from overshooting.
    const float t = std::clamp(time().deltaTime * SpeedLerp, 0.0f, 1.0f);
    knob->anchoredPosition += (target - knob->anchoredPosition) * t;
}

// Runs on enabling and disabling as well, so no direction outlives a finger whose lift was missed.
// The knob jumps back without easing.
void Joystick::release() {
    held_ = false;
    InputDirection = glm::vec3(0);
    if (RectTransform* knob = joystick ? joystick->object().get<RectTransform>() : nullptr)
        knob->anchoredPosition = glm::vec2(0);
}

static const auto reflectJoystick = Type<Joystick>("Joystick")
                                        .field("SpeedLerp", &Joystick::SpeedLerp)
                                        .field("jsContainer", &Joystick::jsContainer)
                                        .field("joystick", &Joystick::joystick)
                                        .field("InputDirection", &Joystick::InputDirection);

} // namespace creak
