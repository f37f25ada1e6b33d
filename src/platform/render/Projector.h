#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <glm/mat4x4.hpp>

namespace creak {

// Casts a soft round spot of its material's colour (alpha: strength) on every
// surface inside its frustum, along its object's +Z, at most two per object.
class Projector : public Component {
  public:
    float fieldOfView = 30;
    float nearClipPlane = 0.1f;
    float farClipPlane = 10;
    float aspectRatio = 1;
    MaterialPtr material;

    Color color() const { return material ? material->color : Color::white(); }
    void setColor(Color c);
    // World space to the projector's clip space.
    glm::mat4 viewProjection() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace creak
