/*
 * Lists a light in its scene's RenderWorld while it is enabled, and describes its fields for
 * reflection. The list is given the component's own pointer, so onDisable must undo what onEnable
 * did.
 */
#include "platform/render/Light.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderWorld.h"

namespace creak {

void Light::onEnable() {
    scene().service<RenderWorld>().lights.add(this);
}
void Light::onDisable() {
    scene().service<RenderWorld>().lights.remove(this);
}

static const auto reflectLight = Type<Light>("Light")
                                     .field("type", &Light::type)
                                     .field("color", &Light::color)
                                     .field("intensity", &Light::intensity)
                                     .field("range", &Light::range)
                                     .field("spotAngle", &Light::spotAngle);

} // namespace creak
