/*
 * Works out how big the screen is in canvas units and keeps the canvas registered with the scene's
 * UiSystem between onEnable() and onDisable(). The scale is computed from the current screen size
 * on each call, so rect() follows a resize with no update step.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <glm/common.hpp>

namespace creak {

static const auto reflectCanvas = Type<Canvas>("Canvas")
                                      .field("referenceResolution", &Canvas::referenceResolution)
                                      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                                      .field("sortingOrder", &Canvas::sortingOrder);

float Canvas::scaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // Keeps log2 finite and the divisor in rect() above zero.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    // Mixing logarithms lets opposite ratios cancel: double width and half height give 1 and -1,
    // which a match of 0.5 mixes to 0, a scale of 1.
    return std::exp2(glm::mix(byWidth, byHeight, glm::clamp(match, 0.0f, 1.0f)));
}

float Canvas::scaleFactor() const {
    return scaleFor(glm::vec2(input().screenSize()), referenceResolution, matchWidthOrHeight);
}

ScreenRect Canvas::rect() const {
    return {glm::vec2(0), glm::vec2(input().screenSize()) / scaleFactor()};
}

bool Canvas::isRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->object().get<Canvas>()) return false;
    return true;
}

void Canvas::onEnable() {
    scene().service<UiSystem>().add(*this);
}
void Canvas::onDisable() {
    scene().service<UiSystem>().remove(*this);
}

} // namespace creak
