#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/input/ScreenElement.h"
#include "platform/ui/Graphic.h"

namespace creak {

// A widget the player presses: it tints its look (`targetGraphic`, by default the
// graphic on its own object) with the colour of its state, and ignores pointers
// while not `interactable`.
class Selectable : public Component, public ScreenElement {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return pressed_; }
    // True when it would react to a pointer now.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }

    std::optional<ScreenRect> screenRect() const override;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    bool pressed_ = false;
};

} // namespace creak
