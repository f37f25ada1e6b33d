#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCallbacks.h"

namespace creak {

class ToggleGroup;

// An on/off switch: a click while interactable flips `isOn`. Its `graphic` (the
// check mark) is shown only while on. In a group, switching one on switches the
// others of the group off.
class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    // Called with the new state whenever `isOn` changes.
    UiCallbacks<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);

    void onEnable() override;
    void onPointerClick(const PointerEvent& e) override;

  private:
    void showGraphic();
    bool isOn_ = true;
};

// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    // Called by a toggle of the group that has just been switched on.
    void switchedOn(Toggle& toggle);
    // Whether a toggle of the group may be switched off by a click.
    bool maySwitchOff(const Toggle& toggle) const;
};

} // namespace creak
