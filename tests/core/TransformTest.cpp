/*
 * Checks how a tree of transforms combines position, rotation and scale, and how it is linked and
 * searched. Children store values relative to their parent, so the tests change a parent and then
 * read the child's world values. Results that pass through rotations are compared with a small
 * tolerance.
 */
#include "Probe.h"
#include "platform/core/MathUtil.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {
// Allows 0.0001 on each axis, as turning through quaternions does not give exact floats.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, ChildFollowsParentPoseAndScale) {
    EngineFixture f;
    Transform& parent = f.scene.create("P").transform();
    Transform& child = f.scene.create("C", &parent).transform();
    child.setLocalPosition({0, 0, 2});
    // The parent changes after the child's offset is set, so the child must follow later moves.
    // Its offset of 2 is doubled to 4 and added to the parent's x of 1, giving 5.
    parent.setPosition({1, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    expectNear(child.position(), {5, 0, 0}); // +z turned to +x, doubled
    expectNear(child.forward(), {1, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    EngineFixture f;
    Transform& a = f.scene.create("A").transform();
    Transform& b = f.scene.create("B").transform();
    a.setPosition({3, 1, 0});
    a.setEulerAngles({0, 45, 0});
    b.setPosition({1, 2, 3});
    EXPECT_TRUE(b.setParent(&a));
    expectNear(b.position(), {1, 2, 3});
    // b already sits under a, so this would close a loop; the call is refused and returns false.
    EXPECT_FALSE(a.setParent(&b)) << "no cycles";
    // Without a parent, local and world position must be the same value.
    b.setParent(nullptr, false);
    expectNear(b.position(), b.localPosition());
}

TEST(Transform, FindsDescendantsByPathAndIndex) {
    EngineFixture f;
    Transform& root = f.scene.create("Player").transform();
    Transform& pivot = f.scene.create("CameraPivot", &root).transform();
    Transform& cam = f.scene.create("Camera", &pivot).transform();
    f.scene.create("Hand", &root);
    EXPECT_EQ(root.find("CameraPivot/Camera"), &cam);
    // A path starts at the direct children, so a grandchild is not found by its bare name.
    EXPECT_EQ(root.find("Camera"), nullptr);
    // Children keep the order of creation, so Hand, made second under root, has index 1; an index
    // past the end gives null.
    EXPECT_EQ(root.child(1)->object().name(), "Hand");
    EXPECT_EQ(root.child(2), nullptr);
    EXPECT_EQ(cam.root(), &root);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // The x angles stay away from 90 and 270, where different angles describe the same turn.
    // Inputs of 270 and 350 also require results counted from 0 to 360, not -90 or -10.
    for (const glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(30, 0, 0), glm::vec3(0, 270, 0),
                              glm::vec3(10, 20, 30), glm::vec3(350, 100, 5)}) {
        const glm::vec3 back = quatToEuler(eulerToQuat(e));
        expectNear(eulerToQuat(back) * kForward, eulerToQuat(e) * kForward);
        expectNear(back, e);
    }
}

TEST(Transform, VersionChangesWhenAnAncestorMoves) {
    EngineFixture f;
    Transform& parent = f.scene.create("P").transform();
    Transform& child = f.scene.create("C", &parent).transform();
    const auto before = child.version();
    (void)child.position();
    // The child's position was read just before, so a stored world position that is not renewed
    // would show up in the checks below.
    parent.setPosition({0, 1, 0});
    EXPECT_NE(child.version(), before);
    EXPECT_FLOAT_EQ(child.position().y, 1);
}
