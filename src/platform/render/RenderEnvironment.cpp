/*
 * Forwards component properties to the scene's RenderSettings, so that reflection can reach a
 * service that is not itself a component. Nothing is stored here: a getter shows changes made
 * directly to the settings, and two of these components in one scene edit the same values, the
 * last write winning. The component must belong to a scene before a property is read or set.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace creak {

namespace {
// Returns a reference into the service, which is what lets the setters write through it. The
// lookup is repeated at each call, so no pointer is kept that could outlive the scene.
RenderSettings& of(const Component& c) {
    return c.scene().service<RenderSettings>();
}
} // namespace

Color RenderEnvironment::ambientLight() const {
    return of(*this).ambientLight;
}
void RenderEnvironment::setAmbientLight(Color c) {
    of(*this).ambientLight = c;
}
bool RenderEnvironment::fog() const {
    return of(*this).fog;
}
void RenderEnvironment::setFog(bool on) {
    of(*this).fog = on;
}
Color RenderEnvironment::fogColor() const {
    return of(*this).fogColor;
}
void RenderEnvironment::setFogColor(Color c) {
    of(*this).fogColor = c;
}
float RenderEnvironment::fogStartDistance() const {
    return of(*this).fogStartDistance;
}
void RenderEnvironment::setFogStartDistance(float d) {
    of(*this).fogStartDistance = d;
}
float RenderEnvironment::fogEndDistance() const {
    return of(*this).fogEndDistance;
}
void RenderEnvironment::setFogEndDistance(float d) {
    of(*this).fogEndDistance = d;
}
int RenderEnvironment::sky() const {
    return static_cast<int>(of(*this).sky);
}
// Scene files give a plain number, so it is clamped to the enum's range before the cast: -1
// becomes None and 7 becomes Material. This relies on Material staying the last SkyMode.
void RenderEnvironment::setSky(int mode) {
    of(*this).sky = static_cast<SkyMode>(std::clamp(mode, 0, int(SkyMode::Material)));
}
Color RenderEnvironment::skyColor() const {
    return of(*this).skyColor;
}
void RenderEnvironment::setSkyColor(Color c) {
    of(*this).skyColor = c;
}

static const auto reflectRenderEnvironment =
    Type<RenderEnvironment>("RenderEnvironment")
        .property("ambientLight", &RenderEnvironment::ambientLight,
                  &RenderEnvironment::setAmbientLight)
        .property("fog", &RenderEnvironment::fog, &RenderEnvironment::setFog)
        .property("fogColor", &RenderEnvironment::fogColor, &RenderEnvironment::setFogColor)
        .property("fogStartDistance", &RenderEnvironment::fogStartDistance,
                  &RenderEnvironment::setFogStartDistance)
        .property("fogEndDistance", &RenderEnvironment::fogEndDistance,
                  &RenderEnvironment::setFogEndDistance)
        .property("sky", &RenderEnvironment::sky, &RenderEnvironment::setSky)
        .property("skyColor", &RenderEnvironment::skyColor, &RenderEnvironment::setSkyColor);

} // namespace creak
