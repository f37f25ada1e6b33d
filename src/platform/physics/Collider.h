#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace creak {

class Rigidbody;

// The geometry of a collider in its object's local frame, before the object's scale.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, TriangleMesh, ConvexHull };
    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 size{1};   // box: full extents
    float radius = 0.5f; // sphere, capsule
    float height = 2;    // capsule: end to end, caps included
    int direction = 1;   // capsule axis: 0 x, 1 y, 2 z
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    std::uint32_t meshVersion = 0;

    bool operator==(const ShapeDesc&) const = default;
    // The same shape with the object's world scale applied: boxes and meshes scale per
    // axis, spheres by the largest axis, capsules by their axis and the larger other one.
    ShapeDesc scaled(const glm::vec3& scale) const;
};

// Base of every collider. The first collider on an object that also has a Rigidbody is
// that body's shape; any other collider is fixed in the world and follows its object when
// a script, an animation or a parent body moves it (at the next physics step). A body
// never collides with the colliders it carries (on its object, or below it on objects
// without a body of their own). Triggers detect overlaps and never push.
class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0};

    virtual ShapeDesc shape() const = 0;
    // The Rigidbody this collider is the shape of, if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace creak
