/*
 * The scene-facing side of physics, which keeps Bullet out of the public header by forwarding to a
 * BulletWorld it owns. Components announce themselves through add, remove, forget and the change
 * calls, fixedStep() advances the simulation, and queries return the backend's hits. Only the
 * single-hit queries add logic of their own.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/bullet/BulletWorld.h"

namespace creak {

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<physics::BulletWorld>()) {}
// Defined here, where BulletWorld is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    impl_->step(dt);
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity();
}
void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->setGravity(g);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, unsigned layerMask,
                                                QueryTriggers triggers) {
    // The last argument is what separates this from raycastAll(), which passes true to get every
    // hit.
    auto hits = impl_->raycast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 unsigned layerMask, QueryTriggers triggers) {
    return impl_->raycast(origin, direction, maxDistance, layerMask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to,
                                                 unsigned layerMask, QueryTriggers triggers) {
    // The direction is not normalized, and the length passed beside it ends the ray at `to`: from
    // (0, 0, 0) to (0, 0, 5) casts along (0, 0, 5) with a maximum distance of 5.
    return raycast(from, to - from, glm::length(to - from), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                   unsigned layerMask, QueryTriggers triggers) {
    return impl_->overlapSphere(center, radius, layerMask, triggers);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    impl_->ignore(a, b, ignore);
}
bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    return impl_->ignoring(a, b);
}
void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    impl_->ignoreLayers(a, b, ignore);
}
bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    return impl_->ignoringLayers(a, b);
}

void PhysicsWorld::add(Collider& collider) {
    impl_->add(collider);
}
void PhysicsWorld::remove(Collider& collider) {
    impl_->remove(collider);
}
// Called from Collider::onDestroy(), whereas remove() comes from onDisable() and may be followed
// by another add().
void PhysicsWorld::forget(Collider& collider) {
    impl_->forget(collider);
}
void PhysicsWorld::bodyChanged(Rigidbody& body) {
    impl_->bodyChanged(body);
}
void PhysicsWorld::add(CharacterJoint& joint) {
    impl_->add(joint);
}
void PhysicsWorld::remove(CharacterJoint& joint) {
    impl_->remove(joint);
}
// Reached from each limit setter of the joint, so limits can change while it is in use.
void PhysicsWorld::jointChanged(CharacterJoint& joint) {
    impl_->jointChanged(joint);
}

} // namespace creak
