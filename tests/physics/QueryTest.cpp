/*
 * Checks what rays, lines and spheres find in the physics world. Most tests share a corridor of a
 * trigger, two boxes and a mesh lined up along +z, so an expected hit follows from the distance,
 * the layer mask and the trigger choice. Tests that change an object run a step before they query
 * again, because queries see the world as of the last step.
 */
#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

// Along +z from the origin: a trigger at 2, a wall on layer 9 at 4, a wall at 6, a ramp mesh at 8.
struct Corridor {
    PhysicsFixture f;
    // These initialisers call into f, so f has to stay declared before them.
    Object& trigger = f.box("Trigger", {0, 0, 2}, {2, 2, 0.2f});
    Object& glass = f.box("Glass", {0, 0, 4}, {2, 2, 0.2f});
    Object& wall = f.box("Wall", {0, 0, 6}, {2, 2, 0.2f});
    Object& mesh = f.scene.create("Mesh");

    Corridor() {
        trigger.get<BoxCollider>()->isTrigger = true;
        glass.setLayer(9);
        mesh.transform().setPosition({0, 0, 8});
        // The winding gives a normal along +z, away from the origin: rays from the origin meet the
        // back, a line from z 9 meets the front.
        mesh.add<MeshCollider>()->setMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
        f.steps(1); // changes made after a collider is added reach the world in the next step
    }
};

} // namespace

TEST(Query, RaycastFindsTheFirstHitAllowedByMaskAndTriggerChoice) {
    Corridor c;
    struct Case {
        unsigned mask;
        QueryTriggers triggers;
        const char* first;
        float distance;
    };
    // Distances are to near faces: a box centred at 4 and 0.2 thick is met at 3.9. The last row
    // allows triggers but still gets Glass, as the trigger is not on layer 9.
    const Case cases[] = {
        {kDefaultRaycastLayers, QueryTriggers::Ignore, "Glass", 3.9f},
        {kDefaultRaycastLayers, QueryTriggers::Collide, "Trigger", 1.9f},
        {~layers::maskOf(9), QueryTriggers::Ignore, "Wall", 5.9f},
        {layers::maskOf(9), QueryTriggers::Collide, "Glass", 3.9f},
    };
    for (const Case& k : cases) {
        auto hit = c.f.world.raycast({0, 0, 0}, {0, 0, 1}, 100, k.mask, k.triggers);
        ASSERT_TRUE(hit) << k.first;
        EXPECT_EQ(hit->collider->object().name(), k.first);
        EXPECT_NEAR(hit->distance, k.distance, 1e-4f) << k.first;
        EXPECT_NEAR(hit->point.z, k.distance, 1e-4f) << k.first;
        EXPECT_NEAR(hit->normal.z, -1, 1e-4f) << k.first;
    }
    // The trigger at 1.9 is within reach and the glass at 3.9 is not, so a miss also shows that
    // triggers are ignored by default.
    EXPECT_FALSE(c.f.world.raycast({0, 0, 0}, {0, 0, 1}, 3));
    EXPECT_FALSE(c.f.world.raycast({0, 0, 0}, {0, 0, -1}));
}

TEST(Query, IgnoreRaycastLayerIsSkippedByDefault) {
    Corridor c;
    c.glass.setLayer(layers::kIgnoreRaycast);
    c.f.steps(1);
    EXPECT_EQ(c.f.world.raycast({0, 0, 0}, {0, 0, 1})->collider->object().name(), "Wall");
}

TEST(Query, RaycastAllIsSortedByDistance) {
    Corridor c;
    const auto hits =
        c.f.world.raycastAll({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, QueryTriggers::Collide);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.collider->object().name());
    const std::vector<std::string> expected{"Trigger", "Glass", "Wall", "Mesh"};
    EXPECT_EQ(names, expected);
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

TEST(Query, LinecastStopsAtItsEndPoint) {
    Corridor c;
    EXPECT_FALSE(c.f.world.linecast({0, 0, 0}, {0, 0, 3.5f}));
    auto hit = c.f.world.linecast({0, 0, 9}, {0, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Mesh") << "the mesh is hit from either side";
}

TEST(Query, OverlapSphereListsTouchingColliders) {
    Corridor c;
    auto names = [&](float z, float r, QueryTriggers t) {
        std::vector<std::string> out;
        for (Collider* col : c.f.world.overlapSphere({0, 0, z}, r, layers::kAll, t))
            out.push_back(col->object().name());
        return out;
    };
    // The sphere spans z 1.8 to 4.2 and so touches both the trigger (1.9 to 2.1) and the glass
    // (3.9 to 4.1). With radius 0.5 it spans 2.5 to 3.5 and fits between them.
    EXPECT_EQ(names(3, 1.2f, QueryTriggers::Collide),
              (std::vector<std::string>{"Trigger", "Glass"}));
    EXPECT_EQ(names(3, 1.2f, QueryTriggers::Ignore), (std::vector<std::string>{"Glass"}));
    EXPECT_TRUE(names(3, 0.5f, QueryTriggers::Collide).empty());
}

TEST(Query, CollidersFollowTheirObjectWhenMovedByScript) {
    Corridor c;
    c.glass.transform().setPosition({10, 0, 4});
    c.f.steps(1);
    EXPECT_EQ(c.f.world.raycast({0, 0, 0}, {0, 0, 1})->collider->object().name(), "Wall");
    // A scale of 10 makes the 0.2 box 2 thick and moves its near face from 5.9 to 5. The later
    // size of 0.4 makes it 4 thick, with the face at 4.
    c.wall.transform().setLocalScale({1, 1, 10});
    c.f.steps(1);
    EXPECT_NEAR(c.f.world.raycast({0, 0, 0}, {0, 0, 1})->distance, 5, 1e-3f) << "scale applies";
    c.wall.get<BoxCollider>()->size = {2, 2, 0.4f};
    c.f.steps(1);
    EXPECT_NEAR(c.f.world.raycast({0, 0, 0}, {0, 0, 1})->distance, 4, 1e-3f) << "size applies";
}

TEST(Query, RaysStartingInsideAColliderDoNotHitIt) {
    PhysicsFixture f;
    f.floor();
    CharacterController& cc = f.player({0, 0, 0});
    f.box("Wall", {0, 1, 3}, {2, 2, 0.2f});
    f.steps(1);
    // Height 1.6 on the capsule's axis is inside the player, whose collider runs from 0 to 2.
    auto hit = f.world.raycast(cc.transform().position() + glm::vec3(0, 1.6f, 0), {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Wall");
    // The floor spans y -1 to 0, so this ray leaves through the bottom face, which must not count
    // as a hit.
    auto down = f.world.raycast({0, -0.2f, 0}, {0, -1, 0});
    EXPECT_FALSE(down) << "from inside the floor";
}
