/*
 * Connects a ragdoll joint to the physics world and to reflection. Enabling adds the joint to the
 * scene's PhysicsWorld and disabling removes it, while every limit setter stores its value and
 * then notifies the world. Reflection exposes each limit as three separate floats, whose writes go
 * through those same setters so that the world hears of them too.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"

namespace creak {

void CharacterJoint::setLowTwistLimit(const SoftJointLimit& l) {
    lowTwist_ = l;
    limitsChanged();
}

void CharacterJoint::setHighTwistLimit(const SoftJointLimit& l) {
    highTwist_ = l;
    limitsChanged();
}

void CharacterJoint::setSwing1Limit(const SoftJointLimit& l) {
    swing1_ = l;
    limitsChanged();
}

void CharacterJoint::setSwing2Limit(const SoftJointLimit& l) {
    swing2_ = l;
    limitsChanged();
}

// Limits may be set before the scene has a physics world, for example during loading; then the
// value is only stored.
void CharacterJoint::limitsChanged() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->jointChanged(*this);
}

void CharacterJoint::onEnable() {
    scene().service<PhysicsWorld>().add(*this);
}

// Looks the world up without creating it, so disabling a joint never brings a new PhysicsWorld
// into being.
void CharacterJoint::onDisable() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->remove(*this);
}

namespace {

// Scene files set each part of a limit by its own name ("lowTwistLimit",
// "lowTwistBounciness", "lowTwistContactDistance").
using Getter = const SoftJointLimit& (CharacterJoint::*)() const;
using Setter = void (CharacterJoint::*)(const SoftJointLimit&);

// Part is a template argument, so one template serves all three floats, and the lambda captures
// only which limit to read.
template <float SoftJointLimit::*Part> auto partGetter(Getter get) {
    return [get](const CharacterJoint& j) { return (j.*get)().*Part; };
}

// Copies the whole limit, changes one part and hands it back to the setter, so the other two parts
// survive. Setting lowTwistBounciness to 0.5 on a new joint turns {-20, 0, 0} into {-20, 0.5, 0}.
template <float SoftJointLimit::*Part> auto partSetter(Getter get, Setter set) {
    return [get, set](CharacterJoint& j, float v) {
        SoftJointLimit l = (j.*get)();
        l.*Part = v;
        (j.*set)(l);
    };
}

template <class T> T& limitFields(T& type, const std::string& prefix, Getter get, Setter set) {
    type.property(prefix + "Limit", partGetter<&SoftJointLimit::limit>(get),
                  partSetter<&SoftJointLimit::limit>(get, set));
    type.property(prefix + "Bounciness", partGetter<&SoftJointLimit::bounciness>(get),
                  partSetter<&SoftJointLimit::bounciness>(get, set));
    type.property(prefix + "ContactDistance", partGetter<&SoftJointLimit::contactDistance>(get),
                  partSetter<&SoftJointLimit::contactDistance>(get, set));
    return type;
}

// The fields are registered as plain member pointers, so writing one does not call
// limitsChanged(); only the limit properties do.
Type<CharacterJoint> registerCharacterJoint() {
    Type<CharacterJoint> type("CharacterJoint");
    type.field("connectedBody", &CharacterJoint::connectedBody)
        .field("anchor", &CharacterJoint::anchor)
        .field("axis", &CharacterJoint::axis)
        .field("swingAxis", &CharacterJoint::swingAxis)
        .field("enableCollision", &CharacterJoint::enableCollision);
    limitFields(type, "lowTwist", &CharacterJoint::lowTwistLimit,
                &CharacterJoint::setLowTwistLimit);
    limitFields(type, "highTwist", &CharacterJoint::highTwistLimit,
                &CharacterJoint::setHighTwistLimit);
    limitFields(type, "swing1", &CharacterJoint::swing1Limit, &CharacterJoint::setSwing1Limit);
    limitFields(type, "swing2", &CharacterJoint::swing2Limit, &CharacterJoint::setSwing2Limit);
    return type;
}

} // namespace

static const auto reflectCharacterJoint = registerCharacterJoint();

} // namespace creak
