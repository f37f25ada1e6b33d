/*
 * Links colliders to the scene's PhysicsWorld as they are enabled, disabled and destroyed, and
 * applies an object's scale to a shape. Only enabling may create the world; the other two skip a
 * scene that has none.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <cmath>

namespace creak {

ShapeDesc ShapeDesc::scaled(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    ShapeDesc out = *this;
    // The centre takes the signed scale and the size its absolute value: at x scale -2, centre 1
    // becomes -2 and size 1 becomes 2.
    out.center = center * scale;
    out.size = size * s;
    if (kind == Kind::Sphere) out.radius = radius * std::max({s.x, s.y, s.z});
    if (kind == Kind::Capsule) {
        // Direction indexes the scale, so it must be 0, 1 or 2. For 1, scale (2, 3, 1) turns
        // radius 0.5 into 1 and height 2 into 6.
        const int a = direction, b = (direction + 1) % 3, c = (direction + 2) % 3;
        out.radius = radius * std::max(s[b], s[c]);
        out.height = height * s[a];
    }
    return out;
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = object().get<Rigidbody>();
    // A disabled Rigidbody counts as none.
    return body && body->enabled() ? body : nullptr;
}

void Collider::onEnable() {
    scene().service<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->remove(*this);
}

void Collider::onDestroy() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->forget(*this);
}

static const auto reflectCollider = Type<Collider>("Collider")
                                        .field("isTrigger", &Collider::isTrigger)
                                        .field("center", &Collider::center);

} // namespace creak
