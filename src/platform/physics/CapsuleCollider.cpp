/*
 * Turns a capsule collider's fields into the ShapeDesc that the physics backend reads, and
 * registers them by name for reflection. The values are passed on unscaled; ShapeDesc::scaled()
 * applies the object's scale to them.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/reflect/Registry.h"

namespace creak {

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

static const auto reflectCapsuleCollider = Type<CapsuleCollider>("CapsuleCollider")
                                               .base<Collider>()
                                               .field("radius", &CapsuleCollider::radius)
                                               .field("height", &CapsuleCollider::height)
                                               .field("direction", &CapsuleCollider::direction);

} // namespace creak
