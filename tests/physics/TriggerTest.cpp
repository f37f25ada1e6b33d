/*
 * Checks when trigger volumes report objects that enter, stay and leave. Most tests start with a
 * ball already inside a zone, both carrying a log, then run steps, change one side and count the
 * logged calls. The counts are exact, so they depend on a frame running one physics step and on
 * changes being made between frames.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

// A trigger volume on the floor and a ball resting inside it.
struct TriggerScene {
    PhysicsFixture f;
    Object& zone;
    Object& ball;
    ContactLog* zoneLog;
    ContactLog* ballLog;

    // These initialisers use f, which therefore has to stay the first member.
    TriggerScene() : zone(f.box("Zone", {0, 1, 0}, {2, 2, 2})), ball(f.ball("Ball", {0, 0.5f, 0})) {
        f.floor();
        zone.get<BoxCollider>()->isTrigger = true;
        zoneLog = zone.add<ContactLog>();
        ballLog = ball.add<ContactLog>();
    }
};

} // namespace

TEST(Trigger, OneEnterThenOneStayPerStepThenOneExit) {
    TriggerScene s;
    s.f.steps(10);
    EXPECT_EQ(s.zoneLog->count("enter Ball"), 1);
    // The first of the ten steps reports the enter without a stay, which leaves nine.
    EXPECT_EQ(s.zoneLog->count("stay Ball"), 9);
    EXPECT_EQ(s.ballLog->count("enter Zone"), 1) << "both objects are told";
    EXPECT_EQ(s.ballLog->count("stay Zone"), 9);
    EXPECT_EQ(s.zoneLog->count("enter Floor"), 0) << "two fixed colliders never trigger";

    // The zone ends at x 1, so the ball is now well outside. Of the next three steps one brings
    // the exit, and no further stay is counted.
    s.ball.transform().setPosition({5, 0.5f, 0});
    s.f.steps(3);
    EXPECT_EQ(s.zoneLog->count("exit Ball"), 1);
    EXPECT_EQ(s.ballLog->count("exit Zone"), 1);
    EXPECT_EQ(s.zoneLog->count("stay Ball"), 9);
}

TEST(Trigger, LeaveIsCalledWhenEitherSideGoesAway) {
    enum class Way { DeactivateOther, DestroyOther, DisableOtherCollider, DeactivateTrigger };
    for (Way way : {Way::DeactivateOther, Way::DestroyOther, Way::DisableOtherCollider,
                    Way::DeactivateTrigger}) {
        TriggerScene s;
        s.f.steps(3);
        switch (way) {
        case Way::DeactivateOther:
            s.ball.setActive(false);
            break;
        case Way::DestroyOther:
            // Once the next frame has ended, s.ball and its log are gone, so the check for this
            // case reads zoneLog.
            s.f.scene.destroy(s.ball);
            break;
        case Way::DisableOtherCollider:
            s.ball.get<SphereCollider>()->setEnabled(false);
            break;
        case Way::DeactivateTrigger:
            s.zone.setActive(false);
            break;
        }
        s.f.steps(3);
        const int way_ = static_cast<int>(way);
        if (way == Way::DeactivateTrigger) {
            // The ball is the side that stays active here, so its log is the one checked.
            EXPECT_EQ(s.ballLog->count("exit Zone"), 1) << way_;
        } else {
            EXPECT_EQ(s.zoneLog->count("exit Ball"), 1) << way_;
            // Destruction waits for the end of the frame, after that frame's step.
            const int stays = way == Way::DestroyOther ? 3 : 2;
            EXPECT_EQ(s.zoneLog->count("stay Ball"), stays) << way_ << ": no stay after the leave";
        }
    }
}

TEST(Trigger, ReenteringAfterReactivationEntersAgain) {
    TriggerScene s;
    s.f.steps(2);
    s.ball.setActive(false);
    // These steps let the exit be reported while the ball is inactive, so its return counts as a
    // new enter.
    s.f.steps(2);
    s.ball.setActive(true);
    s.f.steps(2);
    EXPECT_EQ(s.zoneLog->count("enter Ball"), 2);
    EXPECT_EQ(s.zoneLog->count("exit Ball"), 1);
}

TEST(Trigger, SeesTheCharacterCapsuleAndKinematicBodies) {
    PhysicsFixture f;
    f.floor();
    Object& zone = f.box("Zone", {0, 1, 3}, {2, 2, 2});
    zone.get<BoxCollider>()->isTrigger = true;
    auto* log = zone.add<ContactLog>();
    Object& lift = f.box("Lift", {-5, 1, 3}, {0.5f, 0.5f, 0.5f});
    lift.add<Rigidbody>()->setKinematic(true);
    CharacterController& cc = f.player({0, 0, 0});
    // Seventy-five steps of 0.02 at speed 2 cover 3, from z 0 to the middle of the zone, which
    // begins at z 2.
    f.walk(cc, {0, 0, 2}, 75);
    lift.transform().setPosition({0, 1, 3});
    f.steps(2);
    EXPECT_EQ(log->count("enter Player"), 1);
    EXPECT_EQ(log->count("enter Lift"), 1);
}

TEST(Trigger, LayerMatrixAlsoSilencesTriggers) {
    TriggerScene s;
    s.ball.setLayer(9);
    s.f.world.ignoreLayerCollision(0, 9);
    s.f.steps(3);
    // The ball overlaps the zone just as in the first test, so the silence comes from the ignored
    // layer pair.
    EXPECT_TRUE(s.zoneLog->calls.empty());
}

TEST(Trigger, CallsWithinAStepFollowRegistrationOrder) {
    PhysicsFixture f;
    f.floor();
    std::vector<std::string> order;
    struct Recorder : Component {
        std::vector<std::string>* out = nullptr;
        void onTriggerEnter(Collider& other) override {
            out->push_back(object().name() + "<" + other.object().name());
        }
    };
    // The names are in neither alphabetical nor reverse order, so sorting by name would not give
    // the expected result.
    for (const char* name : {"B", "A", "C"}) {
        Object& zone = f.box(name, {0, 1, 0}, {3, 2, 3});
        zone.get<BoxCollider>()->isTrigger = true;
        // Has to be set before the first step, as the callback writes through it.
        zone.add<Recorder>()->out = &order;
    }
    f.ball("Ball", {0, 0.5f, 0});
    // One step is enough, as the ball starts inside the three zones. The zones overlap one another
    // too, but they are fixed and so add no entries.
    f.steps(1);
    const std::vector<std::string> expected{"B<Ball", "A<Ball", "C<Ball"};
    EXPECT_EQ(order, expected);
}
