/*
 * Checks the triangles that gatherStaticGeometry collects from a scene's colliders. The tests
 * build a scene, gather it into a soup of vertices and indices, and then walk the indices three at
 * a time to examine direction, extent and number. Two helpers supply the normal and centroid of a
 * triangle. No physics step is run, so the result depends on how the components are set at the
 * time of the call.
 */
#include "platform/physics/StaticGeometry.h"

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

// Here t is the position of a triangle's first entry in indices, not the triangle's number. The
// result is not normalised: its length is twice the area, and it points to the side from which a,
// b, c run counter-clockwise.
glm::vec3 normalOf(const TriangleSoup& soup, std::size_t t) {
    const glm::vec3& a = soup.vertices[soup.indices[t]];
    const glm::vec3& b = soup.vertices[soup.indices[t + 1]];
    const glm::vec3& c = soup.vertices[soup.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

glm::vec3 centroidOf(const TriangleSoup& soup, std::size_t t) {
    return (soup.vertices[soup.indices[t]] + soup.vertices[soup.indices[t + 1]] +
            soup.vertices[soup.indices[t + 2]]) /
           3.0f;
}

} // namespace

// Every tessellated shape must face outward, or the navigation mesh sees floors upside down.
TEST(StaticGeometry, TrianglesFaceOutOfEveryShape) {
    struct Case {
        const char* name;
        void (*make)(Object&);
    };
    const Case cases[] = {
        {"box",
         [](Object& o) {
             o.add<BoxCollider>()->size = {2, 1, 3};
         }},
        {"sphere", [](Object& o) { o.add<SphereCollider>()->radius = 0.7f; }},
        {"capsule y", [](Object& o) { o.add<CapsuleCollider>()->height = 3; }},
        {"capsule x",
         [](Object& o) {
             auto* c = o.add<CapsuleCollider>();
             c->direction = 0;
             c->height = 3;
         }},
        {"capsule z",
         [](Object& o) {
             auto* c = o.add<CapsuleCollider>();
             c->direction = 2;
             c->height = 3;
         }},
    };
    for (const Case& c : cases) {
        PhysicsFixture f;
        Object& o = f.scene.create(c.name);
        o.transform().setPositionAndRotation({3, 2, -1}, eulerToQuat({10, 30, 0}));
        c.make(o);
        const TriangleSoup soup = gatherStaticGeometry(f.scene);
        ASSERT_GT(soup.indices.size(), 0u) << c.name;
        ASSERT_EQ(soup.indices.size() % 3, 0u) << c.name;
        // The shapes are convex and centred on the object, so a normal faces outward if it agrees
        // with the direction from that centre to the centroid. A triangle without area has a zero
        // normal and fails too.
        for (std::size_t t = 0; t < soup.indices.size(); t += 3)
            ASSERT_GT(glm::dot(normalOf(soup, t), centroidOf(soup, t) - glm::vec3(3, 2, -1)), 0)
                << c.name << " triangle " << t / 3;
    }
}

TEST(StaticGeometry, FloorTopFacesUpAndSpansTheScaledBox) {
    PhysicsFixture f;
    Object& floor = f.box("Floor", {1, -0.5f, 2}, {2, 1, 2});
    floor.transform().setLocalScale({2, 1, 1});
    const TriangleSoup soup = gatherStaticGeometry(f.scene);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& v : soup.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Width 2 scaled by 2 around x 1 gives -1 to 3.
    EXPECT_NEAR(lo.x, -1, 1e-5f);
    EXPECT_NEAR(hi.x, 3, 1e-5f);
    EXPECT_NEAR(hi.y, 0, 1e-5f);
    EXPECT_NEAR(lo.z, 1, 1e-5f);
    int up = 0;
    // Triangles on the sides have their centroids a third or two thirds of the way down, so the
    // height test picks the top face, which is two triangles.
    for (std::size_t t = 0; t < soup.indices.size(); t += 3)
        if (centroidOf(soup, t).y > -1e-5f) {
            EXPECT_GT(glm::normalize(normalOf(soup, t)).y, 0.999f);
            ++up;
        }
    EXPECT_EQ(up, 2);
}

TEST(StaticGeometry, OnlyFixedSolidCollidersOnTheMaskedLayers) {
    PhysicsFixture f;
    f.box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    f.box("Trigger", {0, 1, 0}, {1, 1, 1}).get<BoxCollider>()->isTrigger = true;
    f.ball("Loose", {0, 3, 0});
    Object& lift = f.box("Lift", {5, 1, 0}, {1, 1, 1});
    lift.add<Rigidbody>()->setKinematic(true);
    f.box("Hidden", {0, 5, 0}, {1, 1, 1}).setActive(false);
    f.box("Off", {0, 6, 0}, {1, 1, 1}).get<BoxCollider>()->setEnabled(false);
    f.player({2, 0, 2});
    Object& water = f.box("Water", {0, 8, 0}, {1, 1, 1});
    water.setLayer(4);

    // A box is 12 triangles of 3 indices, so three boxes make 108, and 72 remain once layer 4 is
    // masked out.
    EXPECT_EQ(gatherStaticGeometry(f.scene).indices.size(), 3u * 12 * 3)
        << "floor, kinematic lift and water";
    EXPECT_EQ(gatherStaticGeometry(f.scene, ~layers::maskOf(4)).indices.size(), 3u * 12 * 2);
}

TEST(StaticGeometry, MeshTrianglesKeepTheirWindingAndSkipBadIndices) {
    PhysicsFixture f;
    Object& o = f.scene.create("Ramp");
    o.transform().setPosition({0, 1, 0});
    // Index 7 is past the three vertices, so the second triangle is dropped whole and 3 indices
    // remain.
    o.add<MeshCollider>()->setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 7});
    const TriangleSoup soup = gatherStaticGeometry(f.scene);
    ASSERT_EQ(soup.indices.size(), 3u);
    EXPECT_EQ(soup.vertices[soup.indices[1]], glm::vec3(0, 1, 1));
    // The edges (0, 0, 1) and (1, 0, 0) cross to (0, 1, 0). Swapping two corners would turn the
    // face down.
    EXPECT_GT(normalOf(soup, 0).y, 0);
}
