/*
 * Moves a character capsule through small physics scenes and checks where it ends up, whether it
 * counts as grounded and which contacts it reports. Every case sets up its own PhysicsFixture,
 * adds boxes or a mesh, and then moves the controller either with walk, given a velocity and a
 * number of steps, or with move, given a displacement, followed by a physics step. The
 * controller's position is at its feet, so standing on the floor means y 0. Stopping points come
 * from an obstacle's near face less the capsule radius of 0.25.
 */
#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

TEST(CharacterController, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float step;
        bool climbs;
    };
    for (const Case c : {Case{0.09f, true}, Case{0.3f, false}}) {
        PhysicsFixture f;
        f.floor();
        // Centred at half its height, the box stands on the floor with its top at c.step; it
        // covers z 1 to 4.
        f.box("Step", {0, c.step / 2, 2.5f}, {4, c.step, 3});
        CharacterController& cc = f.player({0, 0, 0});
        f.walk(cc, {0, 0, 2}, 100);
        const glm::vec3 p = cc.transform().position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.step, 0.01f) << "step " << c.step;
            EXPECT_GT(p.z, 2.5f) << "step " << c.step;
        } else {
            EXPECT_NEAR(p.y, 0, 0.01f) << "step " << c.step;
            // The step's face is at z 1, so a blocked capsule stops with its centre at 0.75; the
            // last 0.01 is tolerance.
            EXPECT_LT(p.z, 1.0f - 0.25f + 0.01f) << "step " << c.step;
        }
        EXPECT_TRUE(cc.isGrounded()) << "step " << c.step;
    }
}

TEST(CharacterController, WalksUpSlopesWithinTheLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{45, true}, Case{55, false}}) {
        PhysicsFixture f;
        f.floor();
        // A ramp rising towards +z whose foot starts at z = 1.
        const float length = 6, rad = glm::radians(c.degrees);
        const glm::vec3 foot(0, 0, 1);
        // Goes half the length up the slope from the foot, then half the thickness, 0.05, down
        // along the normal, so that the top face and not the middle of the box passes through the
        // foot. For 45 degrees this gives about y 2.09 and z 3.16.
        const glm::vec3 mid = foot + glm::vec3(0, std::sin(rad), std::cos(rad)) * (length / 2) +
                              glm::vec3(0, std::cos(rad), -std::sin(rad)) * -0.05f;
        // The negative angle about x is what lifts the +z end.
        f.box("Ramp", mid, {4, 0.1f, length}, {-c.degrees, 0, 0});
        CharacterController& cc = f.player({0, 0, 0});
        f.walk(cc, {0, 0, 2}, 80);
        const float height = cc.transform().position().y;
        if (c.climbs) {
            EXPECT_GT(height, 1.0f) << c.degrees << " degrees";
            // Steps without any velocity: a slope within the limit must hold the capsule and not
            // let it slip down.
            f.walk(cc, glm::vec3(0), 50);
            EXPECT_NEAR(cc.transform().position().y, height, 0.01f) << "stands still on the slope";
            EXPECT_TRUE(cc.isGrounded());
        } else
            EXPECT_LT(height, 0.2f) << c.degrees << " degrees";
    }
}

TEST(CharacterController, SlidesAlongAWallMetAtAnAngle) {
    PhysicsFixture f;
    f.floor();
    f.box("Wall", {0, 1, 2}, {20, 2, 0.5f});
    CharacterController& cc = f.player({0, 0, 0});
    // 30 degrees off the wall's normal: the push into the wall is lost, the rest slides.
    const glm::vec3 v =
        glm::vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))) * 2.0f;
    f.walk(cc, v, 100);
    const glm::vec3 p = cc.transform().position();
    // The wall's near face is at 2 - 0.25, and the capsule radius takes off another 0.25, which
    // leaves 1.5.
    EXPECT_NEAR(p.z, 2 - 0.25f - 0.25f, 0.02f) << "rests against the wall";
    // The sideways share of the speed is 2 * sin 30 = 1 m/s, which makes 2 m in 2 s. The bound is
    // 1.3, leaving room for friction and the approach to the wall.
    EXPECT_GT(p.x, 1.0f * 0.9f * 2 - 0.5f) << "kept sliding sideways";
    EXPECT_TRUE(cc.collisionFlags() & collision_flags::kSides);
    EXPECT_TRUE(cc.isGrounded());
}

TEST(CharacterController, FallsLandsAndReportsGrounded) {
    PhysicsFixture f;
    f.floor();
    CharacterController& cc = f.player({0, 3, 0});
    // A tiny move in mid-air, so that the grounded state below is the outcome of a move that
    // touched nothing.
    cc.move({0, -0.01f, 0});
    EXPECT_FALSE(cc.isGrounded());
    float fall = 0;
    for (int i = 0; i < 200 && !cc.isGrounded(); ++i) {
        // The test supplies gravity itself: speed grows by g times the step, and the speed times
        // the step is the displacement passed to move.
        fall -= 9.81f * Time::kFixedStep;
        cc.move({0, fall * Time::kFixedStep, 0});
        f.steps(1);
    }
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(cc.collisionFlags() & collision_flags::kBelow);
    EXPECT_NEAR(cc.transform().position().y, 0, 0.01f);
    // The loop stops at the first grounded move, so this is still the velocity of the move that
    // landed.
    EXPECT_LT(cc.velocity().y, 0) << "velocity of the landing move";
}

TEST(CharacterController, ReportsEachColliderHitOnceWithTheMoveDirection) {
    PhysicsFixture f;
    f.floor();
    Object& crate = f.box("Crate", {0, 0.5f, 1}, {1, 1, 1});
    crate.add<Rigidbody>()->mass = 5;
    CharacterController& cc = f.player({0, 0, 0});
    struct Pusher : ContactLog {
        void onControllerColliderHit(const ControllerHit& h) override {
            // Keeps the base class logging, which the counts below read.
            ContactLog::onControllerColliderHit(h);
            last = h;
            // The floor has no rigidbody and is skipped. Only the horizontal direction is passed
            // on, so the downward part of the move does not press the crate into the floor.
            if (Rigidbody* body = h.collider->attachedRigidbody())
                body->setVelocity(glm::vec3(h.moveDirection.x, 0, h.moveDirection.z) * 2.0f);
        }
        ControllerHit last;
    };
    auto* log = cc.object().add<Pusher>();
    // The crate's face is at z 0.5 and the capsule reaches to 0.25, so 0.4 forward hits the crate
    // while the small drop touches the floor. Both must be reported once for this one move.
    cc.move({0, -0.02f, 0.4f});
    EXPECT_EQ(log->count("hit Crate"), 1);
    EXPECT_EQ(log->count("hit Floor"), 1);
    for (int i = 0; i < 50; ++i) {
        cc.move({0, -0.02f, 0.04f});
        f.steps(1);
    }
    EXPECT_GT(crate.transform().position().z, 1.5f) << "the capsule pushed the crate";
    EXPECT_NEAR(glm::length(log->last.moveDirection), 1, 1e-4f);
    // The length is that of the whole requested move, about 0.045, even though contact cut it
    // short; the direction is a unit vector.
    EXPECT_NEAR(log->last.moveLength, glm::length(glm::vec3(0, -0.02f, 0.04f)), 1e-5f);
}

TEST(CharacterController, CrouchingShrinksTheCapsuleAtOnce) {
    PhysicsFixture f;
    f.floor();
    // The table top's underside is at y 1.4 and it covers z 1 to 3, too low for the standing
    // capsule.
    f.box("Table", {0, 1.5f, 2}, {4, 0.2f, 2});
    CharacterController& cc = f.player({0, 0, 0});
    f.walk(cc, {0, 0, 2}, 40);
    EXPECT_LT(cc.transform().position().z, 1.0f - 0.25f + 0.01f)
        << "standing, the table top blocks";
    // Height and centre change together: a centre at half the new height keeps the feet at y 0.
    cc.height = 1;
    cc.center = {0, 0.5f, 0};
    f.walk(cc, {0, 0, 2}, 40);
    EXPECT_GT(cc.transform().position().z, 2.0f) << "crouched, the capsule passes under";
}

TEST(CharacterController, WalksAcrossATriangleMeshFloorWithoutCatchingOnItsSeams) {
    PhysicsFixture f;
    Object& floor = f.scene.create("MeshFloor");
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    // A 10 x 10 grid of 1 m squares, two triangles each, facing up.
    for (int z = 0; z <= 10; ++z)
        for (int x = 0; x <= 10; ++x)
            vertices.emplace_back(x - 5, 0, z - 5);
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 10; ++x) {
            // A row has 11 vertices, so a + 11 is the same x one row further in z. The order a, c,
            // b makes the normal point up: +z crossed with +x is +y.
            const int a = z * 11 + x, b = a + 1, c = a + 11, d = a + 12;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    floor.add<MeshCollider>()->setMesh(vertices, triangles);
    CharacterController& cc = f.player({-3, 0.5f, -3});
    // The slanted heading crosses both the edges of the squares and their diagonals.
    f.walk(cc, glm::vec3(1, 0, 1.3f), 120);
    const glm::vec3 p = cc.transform().position();
    EXPECT_NEAR(p.y, 0, 0.01f);
    EXPECT_GT(p.x, -3 + 2.3f);
    // Unhindered, the walk covers 2.4 m in x and 3.12 m in z. The bounds of 2.3 and 3.0 leave
    // little room for being held up at a seam.
    EXPECT_GT(p.z, -3 + 3.0f);
    EXPECT_TRUE(cc.isGrounded());
}
