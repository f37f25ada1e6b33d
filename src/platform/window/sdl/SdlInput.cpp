/*
 * Feeds SDL events and stick positions into the engine's Input. handle() takes the events one at a
 * time as they are polled, and applySticks() then reads the current stick positions, which need no
 * events. setSizes() has to follow each change of the window's size, because positions are
 * converted with the last sizes it was given. Between events the class remembers which slot each
 * finger holds and which pads are open.
 */
#include "platform/window/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace creak {

namespace {
constexpr float kStickDeadZone = 0.2f;
// Right stick fully over: this much "Mouse X" a frame (20 pixels of mouse motion).
constexpr float kLookStickScale = 2.0f;

// SDL axes run from -32768 to 32767, so the far negative end divides to just below -1 and needs
// the clamp. A reading of 6000 gives 0.18 and counts as zero. A reading of 8000 gives 0.24 and
// passes unchanged, so values start at the dead zone's edge and not from 0.
float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// Input numbers the buttons left 0, right 1, middle 2, while SDL has the middle one before the
// right. The -1 for other buttons makes handle() skip the event.
int mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

std::optional<Key> SdlInput::keyOf(SDL_Keycode c) {
    // The three ranges rely on Key listing its letters, digits and function keys without gaps and
    // in SDL's order: SDLK_d is 3 past SDLK_a, so it becomes Key::A + 3.
    if (c >= SDLK_a && c <= SDLK_z) return Key(int(Key::A) + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return Key(int(Key::Num0) + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return Key(int(Key::F1) + (c - SDLK_F1));
    switch (c) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

std::optional<Key> SdlInput::buttonKey(SDL_GameControllerButton b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Space;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::C;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::E;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::Q;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::Num1;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::Num2;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::Tab;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

void SdlInput::setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // At least 1 in each direction, since window_ is a divisor in toPixels() and a window can
    // report a size of zero.
    window_ = glm::max(windowSize, glm::ivec2(1));
    drawable_ = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 SdlInput::toPixels(float x, float y) const {
    // Window coordinates have y down; ours have y up, in drawable pixels.
    const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
    // With a 1280x720 window and a 2560x1440 drawable, the point (100, 50) becomes (200, 1340).
    return {x * scale.x, float(drawable_.y) - y * scale.y};
}

int SdlInput::fingerSlot(SDL_FingerID id, bool create) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    // Motion and lift events pass create = false. A finger that is not in the map, such as one
    // still down after reset(), gets -1 and its events are dropped.
    if (!create) return -1;
    // The smallest id no finger holds now, as touch screens number their fingers.
    int slot = 0;
    // If slots 0 and 1 are held and the finger in 0 lifts, the next new finger gets 0 again while
    // the other keeps 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == slot; }))
        ++slot;
    fingers_[id] = slot;
    return slot;
}

void SdlInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (auto k = keyOf(e.key.keysym.sym)) {
            if (e.type == SDL_KEYDOWN)
                input.pressKey(*k);
            else
                input.releaseKey(*k);
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL can make mouse events out of touches. They are dropped because the finger events
        // below already report the same touch.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (SDL_GetRelativeMouseMode()) {
            // In relative mode the pointer stays put and only the motion means something. It is
            // scaled and flipped as in toPixels(), but without the height offset, since it is a
            // difference and not a position.
            const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
            input.mouseMotion({float(e.motion.xrel) * scale.x, -float(e.motion.yrel) * scale.y});
        } else {
            input.mouseMove(toPixels(float(e.motion.x), float(e.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (const int b = mouseButton(e.button.button); b >= 0) {
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.pressMouse(b);
            else
                input.releaseMouse(b);
        }
        break;
    case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, so they are first scaled to
        // window coordinates: (0.5, 0.25) in 1280x720 is (640, 180).
        input.touchBegin(fingerSlot(e.tfinger.fingerId, true),
                         toPixels(e.tfinger.x * float(window_.x), e.tfinger.y * float(window_.y)));
        break;
    case SDL_FINGERMOTION:
        if (const int slot = fingerSlot(e.tfinger.fingerId, false); slot >= 0)
            input.touchMove(
                slot, toPixels(e.tfinger.x * float(window_.x), e.tfinger.y * float(window_.y)));
        break;
    case SDL_FINGERUP:
        if (const int slot = fingerSlot(e.tfinger.fingerId, false); slot >= 0) {
            // The lift carries a position of its own, which is passed on before the touch ends so
            // that the last bit of movement counts. Erasing the finger afterwards frees its slot.
            input.touchMove(
                slot, toPixels(e.tfinger.x * float(window_.x), e.tfinger.y * float(window_.y)));
            input.touchEnd(slot);
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, but in the removal event it is an instance id.
        // The map is therefore keyed by the instance id, taken from the opened pad.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto k = buttonKey(SDL_GameControllerButton(e.cbutton.button))) {
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                input.pressKey(*k);
            else
                input.releaseKey(*k);
        }
        break;
    default:
        break;
    }
}

void SdlInput::applySticks(Input& input) {
    if (pads_.empty()) return;
    glm::vec2 move(0), look(0);
    for (const auto& [id, pad] : pads_) {
        // All open pads add up, so two left sticks pushed fully right give 2 here. SDL's stick y
        // grows downwards, hence the minus signs.
        move += glm::vec2(stick(pad, SDL_CONTROLLER_AXIS_LEFTX),
                          -stick(pad, SDL_CONTROLLER_AXIS_LEFTY));
        look += glm::vec2(stick(pad, SDL_CONTROLLER_AXIS_RIGHTX),
                          -stick(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    }
    input.setExternalAxis(Input::kHorizontal, move.x);
    input.setExternalAxis(Input::kVertical, move.y);
    input.setExternalAxis(Input::kMouseX, look.x * kLookStickScale);
    input.setExternalAxis(Input::kMouseY, look.y * kLookStickScale);
}

void SdlInput::reset(Input& input) {
    // Only the fingers are forgotten here. The pads stay open and leave the map on their removal
    // event.
    fingers_.clear();
    input.releaseAll();
}

} // namespace creak
