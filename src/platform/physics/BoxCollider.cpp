/*
 * Describes a box collider to the physics backend and registers its size for reflection, on top of
 * Collider's own fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/reflect/Registry.h"

namespace creak {

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    return d;
}

static const auto reflectBoxCollider =
    Type<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);

} // namespace creak
