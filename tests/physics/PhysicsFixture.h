/*
 * Builds a small world for physics tests and drives it a step at a time. The fixture loads an
 * empty scene into its own engine, its helpers place colliders and bodies there, and steps() runs
 * the frames in which the world moves them. ContactLog, added to an object, turns the callbacks
 * that arrive during those frames into strings for tests to count.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace creak::test {

// Records every physics call it receives, by kind and the other object's name.
class ContactLog : public Component {
  public:
    // Names are copied into the strings when a call arrives, so the log can still be read after
    // the other object is destroyed.
    std::vector<std::string> calls;
    void onTriggerEnter(Collider& other) override {
        calls.push_back("enter " + other.object().name());
    }
    void onTriggerStay(Collider& other) override {
        calls.push_back("stay " + other.object().name());
    }
    void onTriggerExit(Collider& other) override {
        calls.push_back("exit " + other.object().name());
    }
    void onCollisionEnter(const Collision& c) override {
        calls.push_back("collide " + c.collider->object().name());
    }
    void onControllerColliderHit(const ControllerHit& h) override {
        calls.push_back("hit " + h.collider->object().name());
    }
    int count(const std::string& call) const {
        int n = 0;
        // Whole strings are compared and a match adds 1, so "enter Ball" does not count "stay
        // Ball".
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
};

struct PhysicsFixture {
    // Declaration order matters: members are initialised top to bottom, and load() needs a
    // finished engine before scene and world can be bound.
    Engine engine;
    Scene& scene;
    PhysicsWorld& world;

    PhysicsFixture() : scene(load(engine)), world(scene.service<PhysicsWorld>()) {}
    static Scene& load(Engine& e) {
        e.loadScene("Empty");
        return *e.scene();
    }

    // One frame per physics step.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(Time::kFixedStep);
    }

    Object& box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                const glm::vec3& euler = glm::vec3(0)) {
        Object& o = scene.create(name);
        o.transform().setPositionAndRotation(position, eulerToQuat(euler));
        o.add<BoxCollider>()->size = size;
        return o;
    }

    // Centred at -0.5 and 1 thick, so the top face lies at y 0.
    Object& floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    Object& ball(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        Object& o = scene.create(name);
        o.transform().setPosition(position);
        o.add<SphereCollider>()->radius = radius;
        // The body makes the ball dynamic, unlike box(), which leaves adding one to the caller.
        o.add<Rigidbody>();
        return o;
    }

    // A capsule 2 high and 0.5 wide standing with its feet at `feet`.
    CharacterController& player(const glm::vec3& feet, float stepOffset = 0.09f,
                                float slopeLimit = 50) {
        Object& o = scene.create("Player");
        o.setLayer(8);
        o.transform().setPosition(feet);
        auto* cc = o.add<CharacterController>();
        cc->height = 2;
        cc->radius = 0.25f;
        // Half the height above the origin, which puts the capsule's lowest point at the object's
        // position.
        cc->center = {0, 1, 0};
        cc->stepOffset = stepOffset;
        cc->slopeLimit = slopeLimit;
        return *cc;
    }

    // Moves the capsule like a walking player: `velocity` plus gravity, one move per step.
    void walk(CharacterController& cc, const glm::vec3& velocity, int count) {
        for (int i = 0; i < count; ++i) {
            // The move comes first, so the step that follows sees the new position. With a step of
            // 0.02, a velocity of 2 advances 0.04 per pass and the -5 presses down by 0.1.
            cc.move((velocity + glm::vec3(0, -5, 0)) * Time::kFixedStep);
            steps(1);
        }
    }
};

} // namespace creak::test
