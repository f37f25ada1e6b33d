/*
 * Turns calls on a Rigidbody component into calls on the Bullet body that simulates it. The
 * component owns no Bullet object: each call looks the body up through the scene's PhysicsWorld,
 * as a rebuild may have replaced it. Reads accept a kinematic body and fall back to a default when
 * there is none, while writes quietly do nothing unless the body is dynamic. Changes to the
 * kinematic and freeze flags are reported to the world at once, whereas mass, drag and gravity are
 * plain fields that BulletWorld::sync compares or applies at the next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/reflect/Registry.h"

namespace creak {

using physics::toBt;
using physics::toGlm;

namespace {

// The Bullet body of a Rigidbody that is in the world and free to move.
btRigidBody* dynamicBody(const Rigidbody& body) {
    auto* world = body.scene().findService<PhysicsWorld>();
    physics::BodyRecord* r = world ? world->backend().record(body) : nullptr;
    return r && r->dynamic() ? r->rigid() : nullptr;
}

// Like dynamicBody, but it also returns a kinematic body, whose velocity and pose can be read
// though not set.
btRigidBody* anyBody(const Rigidbody& body) {
    auto* world = body.scene().findService<PhysicsWorld>();
    physics::BodyRecord* r = world ? world->backend().record(body) : nullptr;
    return r ? r->rigid() : nullptr;
}

} // namespace

void Rigidbody::onEnable() {
    scene().service<PhysicsWorld>().bodyChanged(*this);
}

void Rigidbody::onDisable() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->bodyChanged(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    // The flag is stored before the world is told, because the rebuild test compares it with the
    // value the record was built with.
    isKinematic_ = kinematic;
    if (auto* world = scene().findService<PhysicsWorld>()) world->bodyChanged(*this);
    // The body is looked up after bodyChanged, since a rebuild makes a new btRigidBody. A body
    // that has just become kinematic gives null here.
    if (btRigidBody* rb = dynamicBody(*this)) rb->activate(true);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    if (auto* world = scene().findService<PhysicsWorld>()) world->bodyChanged(*this);
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* rb = anyBody(*this);
    return rb ? toGlm(rb->getLinearVelocity()) : glm::vec3(0);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (btRigidBody* rb = dynamicBody(*this)) {
        // Bullet does not move a sleeping body, so it is woken before its velocity is set.
        rb->activate(true);
        rb->setLinearVelocity(toBt(v));
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* rb = anyBody(*this);
    return rb ? toGlm(rb->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* rb = dynamicBody(*this)) {
        rb->activate(true);
        // Bullet stores the given spin as it is, so the angular factor is applied by hand. It is
        // zero when rotation is frozen, which keeps such a body from turning.
        rb->setAngularVelocity(toBt(w) * rb->getAngularFactor());
    }
}

glm::vec3 Rigidbody::position() const {
    const btRigidBody* rb = anyBody(*this);
    return rb ? toGlm(rb->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this);
    if (!rb) return;
    rb->activate(true);
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again.
        // With mass 2 and an acceleration of 3, the force is 3 / 0.5 = 6 and the result is 3. The
        // inverse mass of a dynamic body is not zero, because BulletWorld::build gives it a mass
        // of at least 1e-4.
        rb->applyCentralForce(f / rb->getInvMass());
        break;
    case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb->applyCentralImpulse(f / rb->getInvMass());
        break;
    }
}

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    // Only the rotation is applied, so the object's scale does not change the strength of the
    // force.
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this);
    if (!rb) return;
    rb->activate(true);
    // Bullet expects the point as an offset from the centre of mass, in world axes.
    const btVector3 rel = toBt(worldPoint) - rb->getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        rb->applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        rb->applyForce(f / rb->getInvMass(), rel);
        break;
    case ForceMode::Impulse:
        rb->applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        rb->applyImpulse(f / rb->getInvMass(), rel);
        break;
    }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this);
    if (!rb) return;
    rb->activate(true);
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Acceleration bypasses the inertia tensor and changes the spin directly. With a fixed
        // step of 0.02, a torque of 10 adds 0.2 radians per second on each call.
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor() * dt());
        break;
    case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    }
}

void Rigidbody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this);
    if (!rb) return;
    glm::vec3 point = toGlm(rb->getCenterOfMassPosition());
    float falloff = 1;
    if (radius > 0) {
        physics::BulletWorld& world = scene().service<PhysicsWorld>().backend();
        // The record is there, since dynamicBody has just found it. An empty result means that the
        // surface is out of reach.
        const auto closest = world.closestPoint(*world.record(*this), center, radius);
        if (!closest) return;
        point = closest->first;
        // With radius 4 and a closest point at distance 1, the factor is 1 - 1 / 4 = 0.75.
        falloff = 1 - closest->second / radius;
    }
    // Lowering the source tilts the push upwards: with a modifier of 1, a point 1 to the side of
    // the centre is pushed along (1, 1, 0).
    const glm::vec3 from = center - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 dir = point - from;
    // If the source coincides with the closest point there is no direction, so the centre of mass
    // is tried. If that coincides too, nothing is applied, as normalising a zero vector would give
    // NaN.
    if (glm::length(dir) < 1e-6f) dir = toGlm(rb->getCenterOfMassPosition()) - from;
    if (glm::length(dir) < 1e-6f) return;
    addForceAtPosition(glm::normalize(dir) * force * falloff, point, mode);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* rb = anyBody(*this);
    return rb && !rb->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* rb = dynamicBody(*this)) rb->activate(true);
}

void Rigidbody::sleep() {
    if (btRigidBody* rb = dynamicBody(*this)) {
        // The speeds are cleared first, so that the body does not resume its old motion when it is
        // woken.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->setActivationState(ISLAND_SLEEPING);
    }
}

float Rigidbody::dt() const {
    return time().fixedDeltaTime;
}

static const auto reflectRigidbody =
    Type<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
        .op("wakeUp", &Rigidbody::wakeUp)
        .op("sleep", &Rigidbody::sleep);

} // namespace creak
