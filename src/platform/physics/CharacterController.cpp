/*
 * Moves a character by sweeping its capsule through the physics world instead of letting the
 * simulation push it. move() builds the capsule from the fields, has moveCapsule() find where it
 * ends up, writes that to the transform and the backend, then reports the colliders it met. The
 * flags, grounded state and velocity stay as they are until the next move that gets as far as the
 * sweep.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/CharacterMover.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <set>

namespace creak {

// The direction keeps its default of 1, so the capsule stands along the local y axis.
ShapeDesc CharacterController::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    return d;
}

unsigned CharacterController::move(const glm::vec3& delta) {
    auto* world = scene().findService<PhysicsWorld>();
    physics::BodyRecord* self = world ? world->backend().record(*this) : nullptr;
    // Without a backend record, or while inactive, nothing moves and the stored state is kept.
    if (!self || !isActiveAndEnabled()) return collision_flags::kNone;
    const float length = glm::length(delta);
    // The 1e-7 floor keeps delta / length below from dividing by zero, even when minMoveDistance
    // is 0.
    if (length < std::max(minMoveDistance, 1e-7f)) return flags_;

    physics::CapsuleParams capsule;
    capsule.radius = std::max(radius, 1e-3f);
    // Half the straight part between the caps: height 2 and radius 0.5 give 0.5. Height 0.8 would
    // give -0.1, so it becomes 0 and the capsule is a sphere.
    capsule.halfHeight = std::max(height * 0.5f - capsule.radius, 0.0f);
    capsule.stepOffset = std::clamp(stepOffset, 0.0f, height);
    capsule.slopeLimit = slopeLimit;
    capsule.skinWidth = skinWidth;
    const glm::vec3 offset = transform().rotation() * center;
    const glm::vec3 before = transform().position();
    const physics::MoveResult result =
        physics::moveCapsule(world->backend(), *self, capsule, before + offset, delta);

    transform().setPosition(result.center - offset);
    // Moves the backend's copy along now; other transform changes wait for the next physics step.
    world->backend().placeCharacter(*self, result.center);
    flags_ = result.flags;
    grounded_ = result.grounded;
    const float dt = time().deltaTime;
    // Taken from the distance really covered, so a character stopped by a wall reads zero however
    // large delta was.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : glm::vec3(0);

    // Each collider once per move, in the order they were met.
    std::vector<Ref<Collider>> hitColliders;
    std::vector<ControllerHit> hits;
    std::set<const Collider*> seen;
    for (const physics::SweepHit& h : result.hits) {
        if (!h.record || !seen.insert(h.record->collider).second) continue;
        hitColliders.emplace_back(h.record->collider);
        hits.push_back({this, h.record->collider, h.point, h.normal, delta / length, length});
    }
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Entry i of both lists is the same collider. An earlier callback may have destroyed it,
        // hence the check through the Ref.
        if (!hitColliders[i]) continue;
        const auto& components = object().components();
        for (std::size_t k = 0; k < components.size(); ++k)
            components[k]->onControllerColliderHit(hits[i]);
    }
    return flags_;
}

static const auto reflectCharacterController =
    Type<CharacterController>("CharacterController")
        .base<Collider>()
        .field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::minMoveDistance)
        .readOnly("isGrounded", &CharacterController::isGrounded)
        .readOnly("velocity", &CharacterController::velocity)
        .op("move", &CharacterController::move);

} // namespace creak
