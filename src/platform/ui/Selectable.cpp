/*
 * Keeps the pressed state of a widget and shows it as a tint on the target graphic. The pointer
 * handlers just set the flag; lateUpdate() turns it into a colour, so changes to the fields show
 * without a setter.
 */
#include "platform/ui/Selectable.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

namespace creak {

static const auto reflectSelectable = Type<Selectable>("Selectable")
                                          .field("interactable", &Selectable::interactable)
                                          .field("targetGraphic", &Selectable::targetGraphic)
                                          .field("normalColor", &Selectable::normalColor)
                                          .field("pressedColor", &Selectable::pressedColor)
                                          .field("disabledColor", &Selectable::disabledColor);

void Selectable::awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = object().get<Graphic>();
}

void Selectable::lateUpdate() {
    // Disabled is tested first, so a widget switched off while held shows the disabled colour.
    if (Graphic* g = targetGraphic.get())
        g->setTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::onDisable() {
    // Without this a widget disabled while held would still count as pressed when enabled again.
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->setTint(normalColor);
}

void Selectable::onPointerDown(const PointerEvent&) {
    pressed_ = interactable;
}
void Selectable::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}

std::optional<ScreenRect> Selectable::screenRect() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    return uiPixelRect(object());
}

} // namespace creak
