/*
 * Works out a camera's view and projection matrices and uses them to place world points on the
 * screen. A matrix set by hand takes the place of the computed one until it is reset, and the
 * point conversions follow whichever is in force. Enabled cameras are listed in the scene's
 * RenderWorld, where main looks for them.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace creak {

float Camera::aspect() const {
    const glm::ivec2 s = engine().input().screenSize();
    // A screen without height would divide by zero, so it counts as square.
    return s.y > 0 ? float(s.x) / float(s.y) : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    // Camera space is left-handed (+Z forward), as is GL's clip space: no mirroring.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    // The object's own scale is left out, so scaling it does not stretch the picture.
    return glm::inverse(composeTRS(transform().position(), transform().rotation(), glm::vec3(1)));
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    // Maps -1..1 to 0..1. Depth is taken before projection, so it stays in world units; check its
    // sign, since points behind the camera also get an x and y.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = worldToViewportPoint(world);
    const glm::vec2 s = engine().input().screenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Camera* Camera::main(const Scene& scene) {
    const RenderWorld* world = scene.findService<RenderWorld>();
    if (!world) return nullptr;
    for (Camera* c : world->cameras.items)
        if (c->object().compareTag(kMainCameraTag)) return c;
    // Without a tagged camera the list's first one serves, and null means none is enabled.
    return world->cameras.items.empty() ? nullptr : world->cameras.items.front();
}

void Camera::onEnable() {
    scene().service<RenderWorld>().cameras.add(this);
}
// Must undo onEnable, as the list holds plain pointers.
void Camera::onDisable() {
    scene().service<RenderWorld>().cameras.remove(this);
}

static const auto reflectCamera = Type<Camera>("Camera")
                                      .field("fieldOfView", &Camera::fieldOfView)
                                      .field("nearClipPlane", &Camera::nearClipPlane)
                                      .field("farClipPlane", &Camera::farClipPlane)
                                      .field("depth", &Camera::depth)
                                      .field("clearDepthOnly", &Camera::clearDepthOnly)
                                      .field("cullingMask", &Camera::cullingMask)
                                      .field("invertCulling", &Camera::invertCulling);

} // namespace creak
