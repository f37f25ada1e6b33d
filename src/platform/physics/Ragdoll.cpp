/*
 * Builds a jointed body as a tree of template objects in one standing pose. Each part is created
 * under its parent part with a world position and a Rigidbody, then gets a collider, and is then
 * joined to that parent at the point where the two meet. Parents have to come first, because the
 * join looks up the parent's Rigidbody. The left and right limbs share one loop and differ in the
 * sign of x.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace creak {
namespace {

struct Limits {
    float lowTwist, highTwist, swing1, swing2;
};

Object& part(Scene& scene, const std::string& name, Object& parent, const glm::vec3& worldPos,
             float mass) {
    Object& o = scene.createTemplate(name, &parent.transform());
    o.transform().setPosition(worldPos);
    Rigidbody* body = o.add<Rigidbody>();
    body->mass = mass;
    body->drag = 0.05f;
    body->angularDrag = 2;
    return o;
}

// Joins `child` to `parent` at the world point `at`; twist turns about `axis`.
void join(Object& child, Object& parent, const glm::vec3& at, const glm::vec3& axis,
          const glm::vec3& swingAxis, const Limits& l) {
    CharacterJoint* j = child.add<CharacterJoint>();
    j->connectedBody = parent.get<Rigidbody>();
    // The anchor is a plain world offset from the child's centre. That equals a local point only
    // because no part is rotated or scaled here.
    j->anchor = at - child.transform().position();
    j->axis = axis;
    j->swingAxis = swingAxis;
    j->setLowTwistLimit({l.lowTwist});
    j->setHighTwistLimit({l.highTwist});
    j->setSwing1Limit({l.swing1});
    j->setSwing2Limit({l.swing2});
}

void capsule(Object& o, float radius, float height, int direction) {
    auto* c = o.add<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->direction = direction;
}

} // namespace

Object& makeRagdollTemplate(Scene& scene, const std::string& name) {
    Object& root = scene.createTemplate(name);
    Object& pelvis = part(scene, "Pelvis", root, {0, 1.0f, 0}, 12);
    pelvis.add<BoxCollider>()->size = {0.34f, 0.2f, 0.2f};
    Object& chest = part(scene, "Chest", pelvis, {0, 1.32f, 0}, 18);
    chest.add<BoxCollider>()->size = {0.38f, 0.42f, 0.22f};
    join(chest, pelvis, {0, 1.1f, 0}, {0, 1, 0}, {1, 0, 0}, {-20, 20, 25, 15});
    Object& head = part(scene, "Head", chest, {0, 1.66f, 0}, 5);
    head.add<SphereCollider>()->radius = 0.11f;
    join(head, chest, {0, 1.54f, 0}, {0, 1, 0}, {1, 0, 0}, {-40, 40, 40, 30});

    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "Left" : "Right";
        // With side = 1 the arm lies along x: a capsule 0.3 long centred at 0.36 reaches from
        // 0.21, the shoulder anchor, to 0.51, the elbow anchor. Moving a part means moving its
        // anchors too.
        Object& upperArm = part(scene, s + "UpperArm", chest, {side * 0.36f, 1.47f, 0}, 2.5f);
        capsule(upperArm, 0.05f, 0.3f, 0);
        // The twist axis flips with the side, so both arms can share one set of limits.
        join(upperArm, chest, {side * 0.21f, 1.47f, 0}, {side, 0, 0}, {0, 1, 0}, {-40, 40, 70, 70});
        Object& forearm = part(scene, s + "Forearm", upperArm, {side * 0.66f, 1.47f, 0}, 1.5f);
        capsule(forearm, 0.045f, 0.3f, 0);
        // The elbow bends forward only: a hinge about the vertical.
        join(forearm, upperArm, {side * 0.51f, 1.47f, 0}, {0, side, 0}, {1, 0, 0}, {-120, 0, 5, 5});

        // The thigh spans y 0.46 to 0.9, so its ends are the knee and hip anchors.
        Object& thigh = part(scene, s + "Thigh", pelvis, {side * 0.1f, 0.68f, 0}, 8);
        capsule(thigh, 0.07f, 0.44f, 1);
        join(thigh, pelvis, {side * 0.1f, 0.9f, 0}, {0, -1, 0}, {1, 0, 0}, {-20, 20, 60, 30});
        Object& shin = part(scene, s + "Shin", thigh, {side * 0.1f, 0.25f, 0}, 4);
        capsule(shin, 0.06f, 0.44f, 1);
        // The knee bends backward only: a hinge about the sideways axis.
        join(shin, thigh, {side * 0.1f, 0.46f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 120, 5, 5});
    }
    return root;
}

} // namespace creak
