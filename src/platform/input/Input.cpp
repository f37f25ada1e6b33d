/*
 * Collects input events into state the game can poll. Press and release calls keep a held flag and
 * raise a one-frame flag only when it changes. Touch and mouse motion accumulate until endFrame,
 * which clears the one-frame flags and motion and drops finished touches. Held keys, positions and
 * external axes carry over, so endFrame must come after the game has read the frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <glm/common.hpp>

namespace creak {

const Touch* Input::touch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::mouseButton(int b) const {
    // The range test comes first, so a button outside 0 to 2 reads false without indexing the
    // array.
    return b >= 0 && b < 3 && mouseHeld_[static_cast<std::size_t>(b)];
}
bool Input::mouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouseDown_[static_cast<std::size_t>(b)];
}
bool Input::mouseButtonUp(int b) const {
    return b >= 0 && b < 3 && mouseUp_[static_cast<std::size_t>(b)];
}

bool Input::key(std::string_view name) const {
    auto k = keyFromName(name);
    return k && key(*k);
}
bool Input::keyDown(std::string_view name) const {
    auto k = keyFromName(name);
    return k && keyDown(*k);
}
bool Input::keyUp(std::string_view name) const {
    auto k = keyFromName(name);
    return k && keyUp(*k);
}

bool Input::anyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

float Input::axis(std::string_view name) const {
    float v = 0;
    // Opposite directions cancel: D with A gives 0, while D with Right still gives 1.
    if (name == kHorizontal)
        v = float(key(Key::D) || key(Key::Right)) - float(key(Key::A) || key(Key::Left));
    else if (name == kVertical)
        v = float(key(Key::W) || key(Key::Up)) - float(key(Key::S) || key(Key::Down));
    else if (name == kMouseX)
        v = mouseDelta_.x * kMouseAxisScale;
    else if (name == kMouseY)
        v = mouseDelta_.y * kMouseAxisScale;
    auto it = external_.find(name);
    if (it != external_.end()) v += it->second;
    const bool stick = name == kHorizontal || name == kVertical;
    // D held with an external 0.5 sums to 1.5 and is clamped to 1. Mouse axes have no limit: 30
    // pixels read 3.
    return stick ? glm::clamp(v, -1.0f, 1.0f) : v;
}

void Input::pressKey(Key k) {
    // A repeated press of a held key raises no second down event.
    if (!held_[idx(k)]) down_[idx(k)] = true;
    held_[idx(k)] = true;
}

void Input::releaseKey(Key k) {
    if (held_[idx(k)]) up_[idx(k)] = true;
    held_[idx(k)] = false;
}

void Input::touchBegin(int fingerId, glm::vec2 position) {
    touchEnd(fingerId, true);
    // Keeps one entry per finger, so a lookup by id finds the new touch and not an earlier one.
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
    touches_.push_back(Touch{fingerId, position, glm::vec2(0), TouchPhase::Began});
}

void Input::touchMove(int fingerId, glm::vec2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled) {
            // Several moves in one frame add up. A touch that began this frame stays Began, so the
            // game still sees its start.
            t.deltaPosition += position - t.position;
            t.position = position;
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
}

void Input::touchEnd(int fingerId, bool canceled) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled)
            t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::mouseMove(glm::vec2 position) {
    mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
}

void Input::mouseMotion(glm::vec2 delta) {
    mouseDelta_ += delta;
}

void Input::pressMouse(int b) {
    if (b < 0 || b >= 3) return;
    const auto i = static_cast<std::size_t>(b);
    if (!mouseHeld_[i]) mouseDown_[i] = true;
    mouseHeld_[i] = true;
}

void Input::releaseMouse(int b) {
    if (b < 0 || b >= 3) return;
    const auto i = static_cast<std::size_t>(b);
    if (mouseHeld_[i]) mouseUp_[i] = true;
    mouseHeld_[i] = false;
}

void Input::setExternalAxis(std::string_view name, float value) {
    external_[std::string(name)] = value;
}

// Held keys and buttons go through the release calls, so they still report an up event.
void Input::releaseAll() {
    for (std::size_t i = 0; i < kKeys; ++i)
        if (held_[i]) releaseKey(static_cast<Key>(i));
    for (int b = 0; b < 3; ++b)
        releaseMouse(b);
    // touchEnd changes phases but not the vector's size, so this loop may call it. Canceled
    // touches stay readable until endFrame.
    for (Touch& t : touches_)
        touchEnd(t.fingerId, true);
    external_.clear();
}

void Input::endFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDelta_ = glm::vec2(0);
    // Finished touches have had their frame and go; the rest count as Stationary until another
    // move arrives.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
}

} // namespace creak
