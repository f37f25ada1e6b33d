/*
 * Runs a graphic's alpha fade and combines its colours for drawing. crossFadeAlpha() records a
 * fade, update() advances it and stores the current alpha, and drawColor() multiplies that into
 * the alpha channel.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/common.hpp>

namespace creak {

static const auto reflectGraphic = Type<Graphic>("Graphic")
                                       .field("color", &Graphic::color)
                                       .field("raycastTarget", &Graphic::raycastTarget)
                                       .op("crossFadeAlpha", &Graphic::crossFadeAlpha);

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        fade_.running = false;
        fadeAlpha_ = alpha;
        return;
    }
    // Starts from the alpha reached so far, so a fade that replaces a running one does not jump:
    // cutting in halfway from 1 to 0 starts at 0.5.
    fade_ = Fade{fadeAlpha_, alpha, duration, 0, ignoreTimeScale, true};
}

void Graphic::update() {
    if (!fade_.running) return;
    fade_.elapsed += fade_.ignoreTimeScale ? time().unscaledDeltaTime : time().deltaTime;
    // A frame can step past the end, where the mix would overshoot, so the target is set exactly.
    if (fade_.elapsed >= fade_.duration) {
        fadeAlpha_ = fade_.to;
        fade_.running = false;
        return;
    }
    fadeAlpha_ = glm::mix(fade_.from, fade_.to, fade_.elapsed / fade_.duration);
}

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * fadeAlpha_};
}

std::optional<ScreenRect> Graphic::screenRect() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    return uiPixelRect(object());
}

} // namespace creak
