/*
 * Implements an on/off switch and the group that keeps its switches exclusive. Clicks and direct
 * changes both end in setIsOn(), which stores the state, updates the graphic, has the group switch
 * the others off and then tells the listeners. The others' listeners therefore hear false before
 * this toggle's hear true.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

namespace creak {

static const auto reflectToggle = Type<Toggle>("Toggle")
                                      .base<Selectable>()
                                      .property("isOn", &Toggle::isOn, &Toggle::setIsOn)
                                      .field("graphic", &Toggle::graphic)
                                      .field("group", &Toggle::group);

static const auto reflectToggleGroup =
    Type<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    showGraphic();
    if (on)
        if (ToggleGroup* g = group.get()) g->switchedOn(*this);
    onValueChanged.invoke(on);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->crossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::onEnable() {
    showGraphic();
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    // Only clicks ask the group; setIsOn(false) from code is not held back.
    if (isOn_ && group && !group->maySwitchOff(*this)) return;
    setIsOn(!isOn_);
}

void ToggleGroup::switchedOn(Toggle& on) {
    // Switching a toggle off does not call back into the group, so this does not recurse.
    for (Toggle* t : scene().findComponents<Toggle>(true))
        if (t != &on && t->group == this) t->setIsOn(false);
}

bool ToggleGroup::maySwitchOff(const Toggle&) const {
    return allowSwitchOff;
}

} // namespace creak
