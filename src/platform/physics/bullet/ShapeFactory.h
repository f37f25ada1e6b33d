#pragma once

#include "platform/physics/Collider.h"

#include <memory>

class btCollisionShape;
class btTriangleMesh;

namespace creak::physics {

// A Bullet shape with whatever it points into, freed together.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape; // what the collision object uses
    std::unique_ptr<btCollisionShape> inner; // the shape inside an offset wrapper
    std::unique_ptr<btTriangleMesh> mesh;
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

// The shape of a collider under its object's world scale. Moving bodies cannot use
// triangle meshes: they get the hull of the mesh instead.
BuiltShape buildShape(const ShapeDesc& local, const glm::vec3& scale, bool moving);

} // namespace creak::physics
