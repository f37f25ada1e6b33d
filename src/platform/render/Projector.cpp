/*
 * Projects a material's colour from the object's position along its +Z, and is listed in the
 * scene's RenderWorld while enabled.
 */
#include "platform/render/Projector.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace creak {

void Projector::setColor(Color c) {
    // Made on the first write; until then color() reads white from no material at all.
    if (!material) material = std::make_shared<Material>();
    material->color = c;
}

glm::mat4 Projector::viewProjection() const {
    // The scale is fixed at 1, so scaling the object does not change the frustum.
    const glm::mat4 view =
        glm::inverse(composeTRS(transform().position(), transform().rotation(), glm::vec3(1)));
    // Left-handed, with depth running from -1 at the near plane to 1 at the far one.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClipPlane,
                                 farClipPlane) *
           view;
}

void Projector::onEnable() {
    scene().service<RenderWorld>().projectors.add(this);
}
void Projector::onDisable() {
    scene().service<RenderWorld>().projectors.remove(this);
}

static const auto reflectProjector =
    Type<Projector>("Projector")
        .field("fieldOfView", &Projector::fieldOfView)
        .field("nearClipPlane", &Projector::nearClipPlane)
        .field("farClipPlane", &Projector::farClipPlane)
        .field("aspectRatio", &Projector::aspectRatio)
        .property("color", &Projector::color, &Projector::setColor);

} // namespace creak
