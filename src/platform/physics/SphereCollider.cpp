/*
 * Describes a sphere in its object's local frame, leaving scaling to whoever uses the shape, and
 * registers the radius with the reflection system.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/reflect/Registry.h"

namespace creak {

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

static const auto reflectSphereCollider = Type<SphereCollider>("SphereCollider")
                                              .base<Collider>()
                                              .field("radius", &SphereCollider::radius);

} // namespace creak
