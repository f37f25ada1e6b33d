/*
 * Turns each CharacterJoint into a Bullet six-axis constraint and keeps its angular limits
 * current. Adding a joint only stores a record; syncJoints later builds the constraint, once the
 * bodies it needs are in bodies_. From then on limit changes go straight to the live constraint.
 */
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Callbacks.h"
#include "platform/physics/bullet/Convert.h"

#include <algorithm>
#include <cmath>

namespace creak::physics {

void BulletWorld::add(CharacterJoint& j) {
    for (const auto& owned : joints_)
        if (owned->joint == &j) return;
    auto owned = std::make_unique<JointRecord>();
    owned->joint = &j;
    joints_.push_back(std::move(owned));
}

void BulletWorld::remove(CharacterJoint& j) {
    // The world holds a raw pointer to the constraint, so it must let go before the record that
    // owns it is destroyed.
    std::erase_if(joints_, [&](const std::unique_ptr<JointRecord>& r) {
        if (r->joint != &j) return false;
        if (r->constraint) world_->removeConstraint(r->constraint.get());
        return true;
    });
}

// A joint with no constraint yet needs nothing here, since createJoint reads the limits itself.
void BulletWorld::jointChanged(CharacterJoint& j) {
    for (auto& r : joints_)
        if (r->joint == &j && r->constraint) applyLimits(*r);
}

void BulletWorld::syncJoints() {
    for (auto& j : joints_)
        if (!j->constraint) createJoint(*j);
}

void BulletWorld::createJoint(JointRecord& j) {
    CharacterJoint& joint = *j.joint;
    Rigidbody* own = joint.object().get<Rigidbody>();
    auto a = bodies_.find(own);
    // Leaving the constraint null makes the next syncJoints try again; the same goes for a
    // connected body that has no record yet.
    if (!own || a == bodies_.end()) return;
    BodyRecord* b = nullptr;
    if (Rigidbody* other = joint.connectedBody.get()) {
        auto it = bodies_.find(other);
        if (it == bodies_.end()) return;
        b = it->second;
    }
    const Transform& t = joint.transform();
    const glm::vec3 x = glm::normalize(joint.axis);
    const glm::vec3 z = glm::normalize(glm::cross(x, joint.swingAxis));
    const glm::vec3 y = glm::cross(z, x);
    // The matrix takes rows, so x, y and z end up as its columns: twist about x, swings about y
    // and z.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // A btTransform carries no scale, so the anchor is scaled here.
    const btTransform frameA(basis, toBt(joint.anchor * t.lossyScale()));
    const btTransform world = poseOf(*a->second->collider) * frameA;
    btRigidBody& bodyA = *a->second->rigid();
    if (b) {
        // Both frames describe one world pose, so the joint starts without error.
        const btTransform frameB = poseOf(*b->collider).inverse() * world;
        j.constraint =
            std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, *b->rigid(), frameA, frameB);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, frameA);
    }
    // applyLimits wakes the bodies through these two pointers, so they are set first.
    j.a = a->second;
    j.b = b;
    j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    applyLimits(j);
    world_->addConstraint(j.constraint.get(), !joint.enableCollision);
}

void BulletWorld::applyLimits(JointRecord& j) {
    const CharacterJoint& joint = *j.joint;
    auto rad = [](float degrees) { return glm::radians(degrees); };
    const SoftJointLimit* limits[3][2] = {{&joint.lowTwistLimit(), &joint.highTwistLimit()},
                                          {&joint.swing1Limit(), &joint.swing1Limit()},
                                          {&joint.swing2Limit(), &joint.swing2Limit()}};
    for (int axis = 0; axis < 3; ++axis) {
        // A swing limit of 30 gives -30 to 30 degrees, while twist uses its two limits as signed
        // angles. Reversed twist limits, say 20 and -70, are reordered to -70 and 20 below.
        const float low = axis == 0 ? rad(limits[0][0]->limit) : -rad(limits[axis][0]->limit);
        const float high = rad(limits[axis][1]->limit);
        // The middle axis of the xyz order cannot pass a right angle.
        const float cap = axis == 1 ? glm::radians(89.0f) : glm::pi<float>();
        // Indices 3 to 5 are the angular axes.
        j.constraint->setLimit(3 + axis, std::clamp(std::min(low, high), -cap, cap),
                               std::clamp(std::max(low, high), -cap, cap));
        j.constraint->setBounce(3 + axis, std::clamp(limits[axis][1]->bounciness, 0.0f, 1.0f));
    }
    // A sleeping body would not react to the new limits.
    j.a->rigid()->activate(true);
    if (j.b) j.b->rigid()->activate(true);
}

} // namespace creak::physics
