#pragma once

#include "platform/input/Keys.h"

#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace creak {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};      // screen pixels, bottom-left origin, y up
    glm::vec2 deltaPosition{0}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// What the player is doing with the touch screen, mouse, keyboard and gamepad this
// frame. Fed by the window backend or the scenario runner; read by the game. The
// frame loop calls endFrame() after the frame, which clears "this frame" events.
class Input {
  public:
    // Axis names.
    static constexpr std::string_view kMouseX = "Mouse X";
    static constexpr std::string_view kMouseY = "Mouse Y";
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    // "Mouse X" and "Mouse Y" are the mouse motion of the frame in pixels times this.
    static constexpr float kMouseAxisScale = 0.1f;

    // --- reading
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int fingerId) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    bool key(Key k) const { return held_[idx(k)]; }
    bool keyDown(Key k) const { return down_[idx(k)]; }
    bool keyUp(Key k) const { return up_[idx(k)]; }
    // By name; an unknown name reads false.
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // "Horizontal" and "Vertical" from WASD, arrows and the gamepad stick, -1..1;
    // "Mouse X" and "Mouse Y" from mouse motion and the gamepad's right stick; 0 for others.
    float axis(std::string_view name) const;
    bool anyKeyDown() const;

    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // --- feeding
    void pressKey(Key k);
    void releaseKey(Key k);
    void touchBegin(int fingerId, glm::vec2 position);
    void touchMove(int fingerId, glm::vec2 position);
    void touchEnd(int fingerId, bool canceled = false);
    void mouseMove(glm::vec2 position);
    void mouseMotion(glm::vec2 delta); // relative motion, as with a locked pointer
    void pressMouse(int button);
    void releaseMouse(int button);
    // An analogue axis from a gamepad, added to the keys' value and clamped.
    void setExternalAxis(std::string_view name, float value);
    void releaseAll();

    void endFrame();

  private:
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    glm::vec2 mousePosition_{0};
    glm::vec2 mouseDelta_{0};
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> external_;
    glm::ivec2 screenSize_{1280, 720};
};

} // namespace creak
