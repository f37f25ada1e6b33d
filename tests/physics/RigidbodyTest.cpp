/*
 * Drives rigid bodies through short simulations and compares the outcome with hand-calculated
 * motion. The tests place objects through the fixture, apply a force, a setting or a scripted
 * move, run a number of steps and then read position, velocity or logged contacts. Expected values
 * rest on gravity of 9.81, a step of 0.02 seconds and a floor whose top is at y 0. One test runs
 * no simulation and looks up registered field names instead.
 */
#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

TEST(Rigidbody, AStackOfBoxesSettlesAndSleeps) {
    PhysicsFixture f;
    f.floor();
    std::vector<Object*> crates;
    for (int i = 0; i < 5; ++i) {
        // Crates start 0.02 apart and shift 0.02 along x per level, so the stack has to close its
        // gaps: the top one starts at 4.58 and should end near 4.5, still 0.08 off centre.
        Object& c = f.box("Crate" + std::to_string(i), {0.02f * i, 0.5f + 1.02f * i, 0}, {1, 1, 1});
        c.add<Rigidbody>();
        crates.push_back(&c);
    }
    f.steps(300);
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 p = crates[i]->transform().position();
        EXPECT_NEAR(p.y, 0.5f + i, 0.05f) << "crate " << i;
        EXPECT_NEAR(p.x, 0.02f * i, 0.05f) << "crate " << i;
        EXPECT_LT(glm::length(crates[i]->get<Rigidbody>()->velocity()), 0.05f) << "crate " << i;
    }
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformUntilMadeDynamic) {
    PhysicsFixture f;
    f.floor();
    Object& lamp = f.box("Lamp", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* body = lamp.add<Rigidbody>();
    body->setKinematic(true);
    f.steps(50);
    EXPECT_FLOAT_EQ(lamp.transform().position().y, 3) << "a kinematic body does not fall";
    for (int i = 0; i < 10; ++i) {
        // Moving 0.02 in a step of 0.02 seconds is a speed of 1, which the body has to derive from
        // the change of position.
        lamp.transform().translate({0.02f, 0, 0});
        f.steps(1);
    }
    EXPECT_NEAR(body->velocity().x, 1, 0.05f) << "moved by its transform, it has that velocity";
    body->setKinematic(false);
    f.steps(100);
    EXPECT_NEAR(lamp.transform().position().y, 0.25f, 0.02f) << "made dynamic, it fell";
}

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step for 10 units on a body of mass 2
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
    // step, which gives 0.1, 0.2, 5 and 10 in this order.
    const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10 * 0.02f},
                          {ForceMode::Impulse, 10 / 2.0f},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        PhysicsFixture f;
        Object& o = f.ball("Ball", {0, 0, 0});
        Rigidbody* body = o.get<Rigidbody>();
        body->mass = 2;
        body->useGravity = false;
        f.steps(1);
        body->addForce({10, 0, 0}, c.mode);
        f.steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ForceAtAnOffsetPointAlsoSpins) {
    PhysicsFixture f;
    Object& o = f.ball("Ball", {0, 0, 0});
    Rigidbody* body = o.get<Rigidbody>();
    body->useGravity = false;
    // The lever arm (0, 0.5, 0) crossed with the push (0, 0, 1) gives a turning impulse of 0.5
    // about x.
    body->addForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    f.steps(1);
    EXPECT_GT(body->velocity().z, 0.5f);
    EXPECT_GT(glm::length(body->angularVelocity()), 1);
    // The ball is still spinning from the first push, so freezing has to cancel existing spin as
    // well as the new one.
    body->setFreezeRotation(true);
    body->addForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    f.steps(1);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-4f);
}

TEST(Rigidbody, ExplosionThrowsBodiesWithinItsRadiusOutward) {
    PhysicsFixture f;
    f.floor();
    Object& near = f.ball("Near", {2, 0.5f, 0});
    Object& far = f.ball("Far", {-4, 0.5f, 0});
    // Its nearest surface point is 8.5 from the centre, beyond the radius of 6.
    Object& outside = f.ball("Outside", {0, 0.5f, 9});
    f.steps(5);
    for (Object* o : {&near, &far, &outside})
        o->get<Rigidbody>()->addExplosionForce(10, {0, 0.5f, 0}, 6, 0, ForceMode::Impulse);
    f.steps(1);
    // Both balls are alike, so the ratio of their speeds cancels mass and strength and leaves the
    // falloff: 0.75 / 0.417 is 1.8.
    const glm::vec3 vn = near.get<Rigidbody>()->velocity();
    const glm::vec3 vf = far.get<Rigidbody>()->velocity();
    EXPECT_GT(vn.x, 0) << "pushed away from the centre";
    EXPECT_LT(vf.x, 0);
    // Falloff 1 - d / r, with d to the nearest surface point: 1.5 and 3.5 of 6.
    EXPECT_NEAR(vn.x / -vf.x, (1 - 1.5f / 6) / (1 - 3.5f / 6), 0.05f);
    EXPECT_NEAR(glm::length(outside.get<Rigidbody>()->velocity()), 0, 1e-3f);
}

TEST(Rigidbody, UpwardsModifierLiftsBodiesOnTheGround) {
    PhysicsFixture f;
    Object& ball = f.ball("Ball", {2, 0, 0});
    ball.get<Rigidbody>()->useGravity = false;
    // Centre and ball are at the same height and gravity is off, so without the modifier of 2 the
    // push would be purely horizontal.
    ball.get<Rigidbody>()->addExplosionForce(10, {0, 0, 0}, 5, 2, ForceMode::Impulse);
    f.steps(1);
    EXPECT_GT(ball.get<Rigidbody>()->velocity().y, 1);
}

TEST(Rigidbody, IgnoredPairsPassThroughUntilRestored) {
    PhysicsFixture f;
    Object& floor = f.floor();
    Object& crate = f.box("Crate", {0, 2, 0}, {1, 1, 1});
    crate.add<Rigidbody>();
    Object& other = f.box("Other", {3, 2, 0}, {1, 1, 1});
    other.add<Rigidbody>();
    f.world.ignoreCollision(*floor.get<Collider>(), *crate.get<Collider>());
    f.world.ignoreCollision(*floor.get<Collider>(), *crate.get<Collider>());
    // Forty steps are 0.8 seconds, a free fall of a little over 3, which takes the crate from 2 to
    // below -1.
    f.steps(40);
    EXPECT_LT(crate.transform().position().y, -1) << "the ignored pair passes through";
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f) << "other pairs still collide";
    EXPECT_NEAR(f.world.raycast({0, 5, 0}, {0, -1, 0})->point.y, 0, 1e-4f)
        << "queries still see the floor";

    crate.transform().setPosition({0, 2, 0});
    // The speed gained in the first fall is cleared so that the second drop starts from rest.
    crate.get<Rigidbody>()->setVelocity(glm::vec3(0));
    f.world.ignoreCollision(*floor.get<Collider>(), *crate.get<Collider>(), false);
    EXPECT_FALSE(f.world.isIgnoringCollision(*floor.get<Collider>(), *crate.get<Collider>()))
        << "asking twice to ignore is undone by one restore";
    f.steps(60);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "restored, it lands";
}

TEST(Rigidbody, LayerMatrixSeparatesLayers) {
    PhysicsFixture f;
    f.floor();
    Object& crate = f.box("Crate", {0, 2, 0}, {1, 1, 1});
    crate.setLayer(9);
    crate.add<Rigidbody>();
    f.world.ignoreLayerCollision(0, 9);
    // Set as (0, 9) and read as (9, 0): the order of the two layers must not matter.
    EXPECT_TRUE(f.world.getIgnoreLayerCollision(9, 0));
    f.steps(40);
    EXPECT_LT(crate.transform().position().y, -1);
}

TEST(Rigidbody, CollisionEnterOnceForBothBodiesWithImpactSpeed) {
    PhysicsFixture f;
    auto* floorLog = f.floor().add<ContactLog>();
    Object& pot = f.ball("Pot", {0, 2, 0}, 0.25f);
    auto* potLog = pot.add<ContactLog>();
    struct Impact : Component {
        Collision last;
        // Keeps a copy, as it is read after the steps in which the callback ran.
        void onCollisionEnter(const Collision& c) override { last = c; }
    };
    auto* impact = pot.add<Impact>();
    f.steps(100);
    // The pot lies on the floor for the rest of the 100 steps, and that lasting contact must not
    // be reported again.
    EXPECT_EQ(potLog->count("collide Floor"), 1);
    EXPECT_EQ(floorLog->count("collide Pot"), 1);
    EXPECT_GT(impact->last.normal.y, 0.9f) << "from the floor towards the pot";
    // The pot's lowest point falls 1.75, which gives an impact speed of about 5.9.
    EXPECT_LT(impact->last.relativeVelocity.y, -4) << "falling speed at the impact";
    EXPECT_NEAR(impact->last.point.y, 0, 0.06f) << "where it landed, up to the step's penetration";
}

TEST(Rigidbody, RegisteredFieldsUseTheDesignersNames) {
    // Lookup is by string, so a field registered under another name would still compile but no
    // longer be found here.
    const TypeInfo* type = reflect::find("Rigidbody");
    ASSERT_NE(type, nullptr);
    for (const char* name : {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "enabled"})
        EXPECT_NE(reflect::findField(*type, name), nullptr) << name;
    for (const char* typeName :
         {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        const TypeInfo* t = reflect::find(typeName);
        ASSERT_NE(t, nullptr) << typeName;
        EXPECT_NE(reflect::findField(*t, "center"), nullptr) << typeName;
        EXPECT_NE(reflect::findField(*t, "isTrigger"), nullptr) << typeName;
    }
    const TypeInfo* cc = reflect::find("CharacterController");
    for (const char* name : {"height", "radius", "center", "stepOffset", "slopeLimit"})
        EXPECT_NE(reflect::findField(*cc, name), nullptr) << name;
}

TEST(Rigidbody, ExtraCollidersRideAlongWithoutFightingTheBody) {
    PhysicsFixture f;
    f.floor();
    Object& crate = f.box("Crate", {0, 2, 0}, {1, 1, 1});
    crate.add<Rigidbody>();
    // Smaller than the box's half size of 0.5, so the box still decides the resting height.
    crate.add<SphereCollider>()->radius = 0.4f;
    Object& handle = f.scene.create("Handle", &crate.transform());
    handle.transform().setLocalPosition({0, 0.6f, 0});
    handle.add<BoxCollider>()->size = glm::vec3(0.2f);
    f.steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(crate.get<Rigidbody>()->velocity()), 0.05f);
    auto hit = f.world.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Handle") << "the child collider came down with it";
    // The crate's centre rests at 0.5, the handle's centre is 0.6 above it and its half size is
    // 0.1, so its top is at 1.2.
    EXPECT_NEAR(hit->point.y, 1.2f, 0.03f);
}

TEST(Rigidbody, StepLengthFollowsTheTimeScale) {
    struct Case {
        float timeScale;
        float fallen; // after one real second of frames
    };
    // Distance grows with the square of time: at half scale 0.5 seconds are simulated, which gives
    // a quarter of the full fall of 4.905.
    for (const Case c : {Case{1, 0.5f * 9.81f}, Case{0.5f, 0.5f * 9.81f * 0.25f}}) {
        PhysicsFixture f;
        Object& ball = f.ball("Ball", {0, 0, 0});
        f.engine.time().timeScale = c.timeScale;
        for (int i = 0; i < 50; ++i)
            f.engine.frame(0.02f);
        EXPECT_NEAR(-ball.transform().position().y, c.fallen, 0.15f) << c.timeScale;
    }
}

TEST(Rigidbody, AFixedColliderMovedByScriptWakesWhatItPushes) {
    PhysicsFixture f;
    f.floor();
    Object& crate = f.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.add<Rigidbody>();
    f.steps(200);
    // A crate that is still awake would prove nothing about waking, so the test stops here unless
    // it sleeps.
    ASSERT_TRUE(crate.get<Rigidbody>()->isSleeping());
    Object& door = f.box("Door", {-1.2f, 1, 0}, {1, 2, 2});
    for (int i = 0; i < 30; ++i) {
        // The door's right face starts at -0.7, 0.2 short of the crate, and reaches 0.2 after 30
        // moves of 0.03.
        door.transform().translate({0.03f, 0, 0});
        f.steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 0.3f);
}

TEST(Rigidbody, ConvexHullBodyRestsOnItsFlatFace) {
    PhysicsFixture f;
    f.floor();
    Object& rock = f.scene.create("Rock");
    rock.transform().setPosition({0, 2, 0});
    auto* hull = rock.add<MeshCollider>();
    hull->convex = true;
    std::vector<glm::vec3> corners;
    // The three low bits of i pick the signs of x, y and z, giving the eight corners of a box: i =
    // 5 gives (0.4, -0.2, 0.3).
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? 0.4f : -0.4f, i & 2 ? 0.2f : -0.2f, i & 4 ? 0.3f : -0.3f);
    hull->setVertices(corners);
    rock.add<Rigidbody>();
    f.steps(150);
    EXPECT_NEAR(rock.transform().position().y, 0.2f, 0.01f);
}
