/*
 * Runs character joints in a live scene and measures how well they hold. One test spawns a ragdoll
 * from a template, pushes it over and tracks how far the two sides of its joints drift apart until
 * it lies still. The other hangs a bar from a kinematic post and compares its sag angle with the
 * swing limits.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Ragdoll.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

glm::vec3 anchorOnOwnBody(const CharacterJoint& j) {
    return j.transform().transformPoint(j.anchor);
}

// The joint's anchor as carried by the connected body since the joint was made.
struct AnchorProbe {
    const CharacterJoint* joint;
    glm::vec3 inConnected;
    // Needs a joint whose connectedBody is set, as it is dereferenced here. The anchor is stored
    // in the connected body's local space, so later movement of that body carries it along and
    // gap() starts at about zero.
    explicit AnchorProbe(const CharacterJoint& j)
        : joint(&j),
          inConnected(j.connectedBody->transform().inverseTransformPoint(anchorOnOwnBody(j))) {}
    float gap() const {
        return glm::length(joint->connectedBody->transform().transformPoint(inConnected) -
                           anchorOnOwnBody(*joint));
    }
};

} // namespace

TEST(CharacterJoint, SpawnedRagdollFallsInOnePieceAndComesToRest) {
    PhysicsFixture f;
    f.floor();
    Object& tmpl = makeRagdollTemplate(f.scene, "Ragdoll");
    Object& body = f.scene.instantiate(tmpl, {0, 0.3f, 0}, eulerToQuat({0, 0, 0}));
    EXPECT_EQ(body.name(), "Ragdoll(Clone)");
    f.steps(1);
    std::vector<AnchorProbe> probes;
    for (CharacterJoint* j : body.getAllInChildren<CharacterJoint>()) {
        ASSERT_TRUE(j->connectedBody) << j->object().name();
        EXPECT_TRUE(j->connectedBody->object().transform().isChildOf(body.transform()))
            << "joined within the copy";
        probes.emplace_back(*j);
    }
    // Without this count a ragdoll with no joints would leave worstGap at 0 and pass.
    ASSERT_EQ(probes.size(), 10u);
    // A push at the chest so that it topples rather than folds in place.
    body.transform()
        .find("Pelvis/Chest")
        ->object()
        .get<Rigidbody>()
        ->addForce({0, 0, 30}, ForceMode::Impulse);
    float worstGap = 0;
    for (int i = 0; i < 250; ++i) {
        f.steps(1);
        for (const AnchorProbe& p : probes)
            worstGap = std::max(worstGap, p.gap());
    }
    EXPECT_LT(worstGap, 0.05f) << "the joints hold the parts together";
    const Transform* head = body.transform().find("Pelvis/Chest/Head");
    EXPECT_LT(head->position().y, 0.6f) << "it fell";
    for (Rigidbody* part : body.getAllInChildren<Rigidbody>()) {
        EXPECT_GT(part->transform().position().y, 0) << part->object().name() << " above the floor";
        EXPECT_LT(glm::length(part->velocity()), 0.3f) << part->object().name() << " at rest";
    }
}

TEST(CharacterJoint, SwingLimitsHoldAndCanChangeAtRunTime) {
    PhysicsFixture f;
    Object& post = f.box("Post", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
    post.add<Rigidbody>()->setKinematic(true);
    // A bar sticking out sideways, joined at the post, twisting about its length.
    Object& bar = f.box("Bar", {0.6f, 2, 0}, {1, 0.1f, 0.1f});
    bar.add<Rigidbody>();
    auto* joint = bar.add<CharacterJoint>();
    joint->connectedBody = post.get<Rigidbody>();
    // The bar's centre is at x 0.6 and its half length is 0.5, so this anchor lies at x 0.1, on
    // the face of the 0.2 wide post.
    joint->anchor = {-0.5f, 0, 0};
    joint->axis = {1, 0, 0};
    joint->swingAxis = {0, 1, 0};
    joint->setSwing1Limit({10});
    joint->setSwing2Limit({10});
    // The bar's right axis tips downward as it sags, so its y is minus the sine of the angle:
    // -0.174 gives about 10 degrees.
    auto droop = [&] { return glm::degrees(std::asin(-bar.transform().right().y)); };
    f.steps(150);
    EXPECT_NEAR(droop(), 10, 2.5f) << "it sags to the swing limit";
    // Swing 1 stays at 10, so the extra sag comes from swing 2 alone.
    joint->setSwing2Limit({60});
    f.steps(150);
    EXPECT_NEAR(droop(), 60, 4) << "a wider limit lets it sag further";
}
