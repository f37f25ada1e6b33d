/*
 * Builds meshes straight from fixture geometry, without scene, engine or cache, and checks point
 * sampling, paths, failed builds and the debug triangles. Geometry goes through buildNavMeshData
 * and then NavMesh::create, which gives either a mesh or an error text. Many expected coordinates
 * come from drawing the walkable area in by the agent radius of 0.4 m: a floor ending at x 10 can
 * be walked up to x 9.6.
 */
#include "platform/nav/NavMesh.h"

#include "nav/NavFixtures.h"
#include "platform/nav/NavMeshBuilder.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace creak {
namespace {

// Passes ownership of the mesh to the test. The check is an EXPECT because gtest's ASSERT cannot
// be used in a function that returns a value; the error text goes into the failure message.
std::unique_ptr<NavMesh> makeMesh(const NavGeometry& g, NavBuildSettings s = {}) {
    std::string error;
    auto mesh = NavMesh::create(buildNavMeshData(g, s), error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

TEST(NavMesh, SamplesTheNearestWalkablePointOrNothing) {
    const auto mesh = makeMesh(navtest::roomWithWall());
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        bool found;
        glm::vec3 expected;
        float tolerance;
    };
    // The reach is measured in space, height included: 1 m above the floor is within 2, 3 m above
    // is not. From x 12 the walkable edge at 9.6 is 2.4 m away, so a reach of 3 finds it and a
    // reach of 1 does not. In the wall, half its thickness of 0.2 plus the radius gives 0.5.
    const Case cases[] = {
        {"above the floor", {3, 1, 5}, 2, true, {3, 0, 5}, 0.1f},
        {"too high above the floor", {3, 3, 5}, 2, false, {}, 0},
        {"inside the wall: pushed out by the agent radius",
         {2, 0, 0},
         1,
         true,
         {2, 0, 0.5f},
         0.15f},
        {"off the edge of the floor", {12, 0, 5}, 3, true, {9.6f, 0, 5}, 0.15f},
        {"off the edge, out of reach", {12, 0, 5}, 1, false, {}, 0},
        {"negative distance", {3, 0, 5}, -1, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = mesh->samplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        // Inside the wall the nearest point may lie on either side of it.
        glm::vec3 expected = c.expected;
        if (hit->position.z < 0) expected.z = -expected.z;
        EXPECT_NEAR(hit->position.x, expected.x, c.tolerance);
        EXPECT_NEAR(hit->position.y, expected.y, 0.1f);
        EXPECT_NEAR(hit->position.z, expected.z, c.tolerance);
        // The reported distance must belong to the reported point, so it includes the height
        // difference.
        EXPECT_NEAR(hit->distance, glm::distance(c.point, hit->position), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
}

TEST(NavMesh, PathLeadsRoundTheWall) {
    const auto mesh = makeMesh(navtest::roomWithWall());
    const glm::vec3 from{4, 0, -5}, to{4, 0, 5};
    const NavMeshPath path = mesh->calculatePath(from, to);
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start, end and at least one bend, since the wall stands between the two points.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0, 0.1f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0, 0.1f);
    // Round the west end of the wall (x -6), keeping the agent radius from it.
    float westmost = 0;
    for (const glm::vec3& c : path.corners)
        westmost = std::min(westmost, c.x);
    // The wall's end at -6 less the radius of 0.4 puts the turning point near -6.4. The lower
    // bound of -7.5 rules out a needlessly wide detour.
    EXPECT_LT(westmost, -6.2f);
    EXPECT_GT(westmost, -7.5f);
    // The shortest way has two equal legs of about 11.5 m from (4, -5) to (-6.4, 0) and back out,
    // 23.1 m together. A shorter path would cut through the wall.
    EXPECT_GT(path.length(), 2 * glm::distance(glm::vec3(4, 0, -5), glm::vec3(-6.4f, 0, 0)) - 0.5f);
}

TEST(NavMesh, PathStatusTellsCompletePartialAndInvalid) {
    const auto mesh = makeMesh(navtest::roomWithIsland());
    struct Case {
        const char* what;
        glm::vec3 from, to;
        NavMeshPathStatus status;
    };
    // Partial means that both ends lie on the mesh but are not connected; Invalid means that one
    // end has no mesh near it.
    const Case cases[] = {
        {"same room", {-5, 0, -5}, {5, 0, -5}, NavMeshPathStatus::Complete},
        {"to the island", {-5, 0, -5}, {18, 0, 0}, NavMeshPathStatus::Partial},
        {"to nowhere", {-5, 0, -5}, {40, 0, 40}, NavMeshPathStatus::Invalid},
        {"from nowhere", {40, 0, 40}, {-5, 0, -5}, NavMeshPathStatus::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMeshPath path = mesh->calculatePath(c.from, c.to);
        EXPECT_EQ(path.status, c.status);
        // A partial path still has corners to follow; only an invalid one is empty.
        EXPECT_EQ(path.corners.empty(), c.status == NavMeshPathStatus::Invalid);
    }
    // A partial path ends at the reachable point nearest the island: the east edge.
    const NavMeshPath partial = mesh->calculatePath({-5, 0, -5}, {18, 0, 0});
    ASSERT_FALSE(partial.corners.empty());
    EXPECT_NEAR(partial.corners.back().x, 9.6f, 0.2f);
    EXPECT_NEAR(partial.corners.back().z, 0.5f, 0.6f);
}

TEST(NavMesh, ClimbsStepsUpToTheAgentsClimb) {
    struct Case {
        float step;
        NavMeshPathStatus status;
    };
    // With default settings the climb limit must fall between 0.35 and 0.6. Above it the upper
    // floor still has its own walkable area, so the path is partial and not invalid.
    for (const Case& c :
         {Case{0.2f, NavMeshPathStatus::Complete}, Case{0.35f, NavMeshPathStatus::Complete},
          Case{0.6f, NavMeshPathStatus::Partial}}) {
        SCOPED_TRACE(c.step);
        const auto mesh = makeMesh(navtest::stepUp(c.step));
        const NavMeshPath path = mesh->calculatePath({-4, 0, 0}, {4, c.step, 0});
        EXPECT_EQ(path.status, c.status);
    }
}

TEST(NavMesh, StoreysAreJoinedByTheRamp) {
    const auto mesh = makeMesh(navtest::twoStoreys());
    const NavMeshPath path = mesh->calculatePath({10, 0, -18}, {10, 4, 18});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 4, 0.15f);
    // The way up is the ramp in the west stairwell.
    bool viaRamp = false;
    // Start and end are both at x 10, so a corner beyond -15 can only come from the way up.
    for (const glm::vec3& c : path.corners)
        viaRamp |= c.x < -15;
    EXPECT_TRUE(viaRamp);
    // Each storey keeps its own height: sampling picks the floor nearest the point.
    EXPECT_NEAR(mesh->samplePosition({10, 0.5f, 2}, 1)->position.y, 0, 0.1f);
    // With a reach of 1 the other storey cannot answer: it is 3.5 m from the lower point and 4.5 m
    // from this one.
    EXPECT_NEAR(mesh->samplePosition({10, 4.5f, 2}, 1)->position.y, 4, 0.1f);
}

TEST(NavMesh, GeometryWithoutFloorMakesNoMesh) {
    NavGeometry wallOnly;
    // The top of the box is only 0.2 m wide, less than twice the agent radius, so nothing walkable
    // remains of it.
    navtest::addBox(wallOnly, {0, 0, 0}, {0.2f, 3, 5});
    NavGeometry bad;
    bad.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 points past the two vertices and must lead to a failed build, not to a read beyond
    // the array.
    bad.indices = {0, 1, 7};
    NavGeometry empty;
    for (const NavGeometry* g : {&wallOnly, &bad, &empty}) {
        // Declared per case, so that the text checked below cannot be left over from the case
        // before.
        std::string error;
        EXPECT_FALSE(NavMesh::create(buildNavMeshData(*g, {}), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(NavMesh, DebugMeshCoversTheWalkableFloor) {
    const auto mesh = makeMesh(navtest::roomWithWall());
    const NavDebugMesh debug = mesh->debugMesh();
    ASSERT_FALSE(debug.indices.empty());
    EXPECT_EQ(debug.indices.size() % 3, 0u);
    float area = 0;
    for (std::size_t i = 0; i < debug.indices.size(); i += 3) {
        const glm::vec3 a = debug.vertices[debug.indices[i]],
                        b = debug.vertices[debug.indices[i + 1]],
                        c = debug.vertices[debug.indices[i + 2]];
        // Half the length of the cross product is the triangle's area. Gaps make the sum too small
        // and overlaps make it too large.
        area += glm::length(glm::cross(b - a, c - a)) / 2;
    }
    // 20 x 20 less the border and the wall, each eroded by the radius.
    const float expected = 19.2f * 19.2f - 16.0f * 1.0f;
    // 19.2 squared is 368.64. The wall takes 16 from it: from x -6.4 to 9.6, and 1 m deep as 0.2
    // of wall plus 0.4 on both sides. That leaves 352.64, give or take about 10.6.
    EXPECT_NEAR(area, expected, expected * 0.03f);
}

} // namespace
} // namespace creak
