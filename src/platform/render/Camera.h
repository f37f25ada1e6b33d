#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>
#include <optional>

namespace creak {

// Looks along its object's +Z with +X to the right of the picture and +Y up. The
// projection and world-to-camera matrices follow the fields unless replaced (the
// mirror view multiplies the projection by a scale of (-1, 1, 1) and inverts the
// culling winding to match).
class Camera : public Component {
  public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;               // cameras draw in increasing depth; later ones on top
    bool clearDepthOnly = false; // keep the picture of the cameras before this one
    int cullingMask = -1;        // layer bits; -1 sees every layer
    bool invertCulling = false;

    // Width over height of the screen the camera draws on.
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& m) { projection_ = m; }
    void resetProjectionMatrix() { projection_.reset(); }
    glm::mat4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const glm::mat4& m) { worldToCamera_ = m; }
    void resetWorldToCameraMatrix() { worldToCamera_.reset(); }

    // x and y in 0..1 across the picture from its bottom-left corner, z the
    // distance in front of the camera (negative behind it).
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    // As above in screen pixels.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

    // The enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main(const Scene& scene);

    void onEnable() override;
    void onDisable() override;

  private:
    std::optional<glm::mat4> projection_;
    std::optional<glm::mat4> worldToCamera_;
};

} // namespace creak
