/*
 * Drives the enemies frame by frame through a small yard scene and checks their flags, speeds,
 * targets and spawned objects at chosen moments. Sight is mostly supplied by the tests through
 * seeFor or seePlayer, so a hunt can start without a real eye. Timed behaviour is checked from
 * both sides, shortly before and shortly after the limit, which makes the order and length of the
 * runs part of each test. Tests that need a fresh start for each case build their own Engine and
 * load the yard again. The door tests share a derived fixture that brings Bob up to a door first.
 */
#include "HuntTest.h"
#include "enemies/EnemyAIBob.h"
#include "enemies/EnemyAIBuck.h"
#include "enemies/EnemyAIHexala.h"
#include "enemies/EnemyHearObjectCheck.h"
#include "enemies/LookAtMotor.h"
#include "game_flow/StartNewDay.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/PeerFields.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string_view>

namespace creak::test {

namespace {

// Draws 1 to 32 map to index (number + 1) / 2 - 1 with whole-number division: 9 gives 5 - 1 = 4,
// and 10 gives 11 / 2 = 5, again 4. Draws 0 and 33 lie outside the range and leave the target
// alone.
TEST_F(HouseEnemyTest, WanderDrawNamesEachWaypointTwice) {
    run(kStep);
    struct Case {
        float number;
        int index; // -1: the target stays
    } cases[]{{1, 0}, {2, 0}, {3, 1}, {9, 4}, {10, 4}, {31, 15}, {32, 15}, {0, -1}, {33, -1}};
    for (const Case& c : cases) {
        // Index 7 is what draws 15 and 16 would give, and neither is in the table. Finding 7
        // afterwards therefore shows that the target was kept.
        bob().target = bob().nav[7];
        bob().number = c.number;
        bob().newNav();
        EXPECT_EQ(targetIndex(bob()), c.index < 0 ? 7 : c.index) << "draw " << c.number;
        // Both flags are expected in this state after each draw, also when the target stays as it
        // was.
        EXPECT_TRUE(bob().waypointStart);
        EXPECT_FALSE(bob().waypointStop);
    }
}

TEST_F(HouseEnemyTest, DifficultySetsChaseSpeedsAndDamage) {
    // The animation speed is the resulting chase speed divided by 6, so 12 gives 2. Difficulty 4
    // sets the speed but leaves the damage at its preset -7. The value 9 matches no difficulty:
    // speed 1 and damage -7 stay, yet the animation speed still becomes 1 / 6 and not the preset
    // 0.5.
    struct Case {
        int diff;
        float follow, anim, damage;
    } cases[]{{0, 3.8f, 3.8f / 6, -20}, {1, 2.5f, 2.5f / 6, -10}, {2, 5, 5.0f / 6, -35},
              {3, 8.5f, 8.5f / 6, -50}, {4, 3.8f, 3.8f / 6, -7},  {5, 12, 2, -100},
              {9, 1, 1.0f / 6, -7}};
    for (const Case& c : cases) {
        Engine e(EngineConfig{true, {}, 1});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        // The difficulty and the presets below must be in place before the first frame, because
        // the values are checked right after it.
        e.scene()->find("GameController")->get<StartNewDay>()->diff = c.diff;
        auto& ai = *e.scene()->find("Bob")->get<EnemyAIBob>();
        ai.followSpeed = 1;
        ai.animFollowSpeed = 0.5f;
        ai.damageTaken = -7;
        e.frame(kStep);
        EXPECT_FLOAT_EQ(ai.followSpeed, c.follow) << "diff " << c.diff;
        EXPECT_FLOAT_EQ(ai.animFollowSpeed, c.anim) << "diff " << c.diff;
        EXPECT_FLOAT_EQ(ai.damageTaken, c.damage) << "diff " << c.diff;
    }
}

TEST_F(HouseEnemyTest, WandersToEachDrawnWaypointAndWaitsThereTenSeconds) {
    // Two enemies heading for one waypoint keep pushing each other off it.
    object("Buck").setActive(false);
    ASSERT_TRUE(runUntil([&] { return bob().target == bob().nav[0]; }, 1));
    for (int leg = 0; leg < 3; ++leg) {
        // A copy is kept because the target is drawn anew when the wait ends. It is used to show
        // that the target does not change on arrival.
        const Ref<Object> goal = bob().target;
        ASSERT_TRUE(runUntil([&] { return bob().waypointStop; }, 20)) << "leg " << leg;
        EXPECT_LT(glm::distance(bob().transform().position(), goal->transform().position()), 2.6f);
        EXPECT_EQ(bob().target.get(), goal.get());
        // The flag has only just risen, so 9.8 s is still inside the ten second wait and the 0.4 s
        // after it leads past the end, to 10.2 s.
        run(9.8f);
        EXPECT_TRUE(bob().waypointStop) << "leg " << leg;
        run(0.4f);
        EXPECT_FALSE(bob().waypointStop);
        EXPECT_TRUE(bob().waypointStart);
        // Works the expected waypoint out from the number that Bob drew: 9 gives k = 5 and so
        // index 4. The test thus holds for whichever number comes up.
        const int k = (int(bob().number) + 1) / 2;
        EXPECT_EQ(targetIndex(bob()), k - 1);
    }
}

TEST_F(HouseEnemyTest, NoiseSendsBobToTheMarkerAtChaseSpeedToSearchThere) {
    run(0.5f);
    // The noise is made off his route, so reaching the marker shows that he left his waypoint for
    // it.
    object("NoiseSpot").transform().setPosition({-6, 0, 5});
    peer::call(&object("NoiseSpot"), "makeNoise");
    run(kStep);
    Object* marker = scene().find("TempNavObjects(Clone)");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(bob().hearObject);
    EXPECT_EQ(bob().target.get(), marker);
    EXPECT_FLOAT_EQ(agent(bob()).speed, bob().followSpeed);

    ASSERT_TRUE(runUntil([&] { return bob().searching; }, 15));
    EXPECT_LT(glm::distance(bob().transform().position(), marker->transform().position()), 3);
    EXPECT_TRUE(bob().startTimerSearch);
    run(0.5f);
    EXPECT_LT(glm::length(agent(bob()).velocity()), 0.01f);
    EXPECT_TRUE(object("Bob").get<Animation>()->isPlaying("Look"));
    // With the 0.5 s above, this is 7.7 s into a search that lasts 8 s. The following wait allows
    // it to end up to 8.3 s.
    run(7.2f);
    EXPECT_TRUE(bob().searching);
    ASSERT_TRUE(runUntil([&] { return !bob().searching; }, 0.6f));
    EXPECT_FALSE(bob().hearObject);
    // An index of 0 or more means that the target is one of his waypoints again; which one depends
    // on the draw.
    EXPECT_GE(targetIndex(bob()), 0);
    EXPECT_FLOAT_EQ(agent(bob()).speed, bob().walkSpeed);
    // Bob and Buck both report that they are done, which removes the marker.
    ASSERT_TRUE(runUntil([&] { return !scene().find("TempNavObjects(Clone)"); }, 20));
}

TEST_F(HouseEnemyTest, SeeingStartsTheHuntAndLosingSightEndsItInASearch) {
    run(0.5f);
    seeFor(bob(), kStep);
    EXPECT_TRUE(bob().huntPlayer);
    EXPECT_TRUE(bob().isFollow);
    EXPECT_EQ(bob().target.get(), &object("Player"));
    EXPECT_TRUE(object("HuntMusicHolder").get<TestHuntMusic>()->huntByBob);
    EXPECT_FLOAT_EQ(agent(bob()).speed, bob().followSpeed);
    seeFor(bob(), 2);
    // The centre of the yard is 16 units from this point, so a distance under 13 shows that he has
    // run toward it and not just raised his flags.
    EXPECT_LT(glm::distance(bob().transform().position(), glm::vec3(0, 0, -16)), 13);

    bob().seePlayer = false;
    // The chase outlasts lost sight by six seconds: at 5.9 s he still follows, and at 6.1 s the
    // hunt is over and the search has begun.
    run(5.9f);
    EXPECT_TRUE(bob().isFollow);
    EXPECT_TRUE(bob().seePlayerTimer);
    run(0.2f);
    EXPECT_FALSE(bob().isFollow);
    EXPECT_FALSE(bob().huntPlayer);
    EXPECT_FALSE(object("HuntMusicHolder").get<TestHuntMusic>()->huntByBob);
    EXPECT_TRUE(bob().searching);
    EXPECT_EQ(bob().target.get(), &object("Player"));
    // The search began about 6 s after sight was lost. This run leads to 13.9 s, just inside its 8
    // s, and the next one to 14.3 s, past the end.
    run(7.8f);
    EXPECT_TRUE(bob().searching);
    run(0.4f);
    EXPECT_FALSE(bob().searching);
    EXPECT_GE(targetIndex(bob()), 0);
}

TEST_F(HouseEnemyTest, CatchRaisesTheTakeFlagOnceAndStopsTheOthers) {
    run(0.5f);
    // Buck is put on a hunt of his own first, so that Bob's catch has something to stop.
    seeFor(buck(), 0.5f);
    ASSERT_TRUE(buck().isFollow);
    object("Player").transform().setPosition(bob().transform().position() + glm::vec3(0, 0, -2));
    seeFor(bob(), kStep);
    EXPECT_TRUE(bob().playerGetCaught);
    EXPECT_TRUE(bob().attackingPlayer);
    EXPECT_TRUE(buck().playerGetCaught);
    // Bob's catch ends 3.53 s on.
    seeFor(bob(), 3.6f);
    // Sight is kept up for the whole 3.6 s, so a count of 1 shows that the flag is raised once per
    // catch and not once per frame. Buck is told of the catch but must not count one himself.
    EXPECT_EQ(takes().bobTakes, 1);
    EXPECT_EQ(takes().buckTakes, 0);
    EXPECT_TRUE(buck().bobGetPlayer);
    EXPECT_FALSE(buck().isFollow);
    EXPECT_FALSE(buck().huntPlayer);
    EXPECT_FLOAT_EQ(agent(buck()).speed, 0);
    EXPECT_TRUE(object("Bob").get<Animation>()->isPlaying("idle"));
}

TEST_F(HouseEnemyTest, NoCatchWhenTheTestFails) {
    // Each case spoils one condition of a catch. The player stands 2 units from the centre, so a
    // reach of 1 is too short, and the other cases leave the reach as it is.
    struct Case {
        const char* what;
        std::function<void(HouseEnemyAI&)> set;
        bool seen;
    } cases[]{
        {"out of reach", [](HouseEnemyAI& ai) { ai.attackDistance = 1; }, true},
        {"not seen", [](HouseEnemyAI&) {}, false},
        {"escaped", [](HouseEnemyAI& ai) { ai.PlayerEscaped = true; }, true},
        {"hiding", [](HouseEnemyAI& ai) { ai.playerHidingNotTouch = true; }, true},
        {"shot", [](HouseEnemyAI& ai) { ai.hitByGun = true; }, true},
    };
    for (const Case& c : cases) {
        Engine e(EngineConfig{true, {}, 1});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        e.frame(kStep);
        auto& ai = *e.scene()->find("Bob")->get<EnemyAIBob>();
        e.scene()->find("Player")->transform().setPosition({0, 0, -2});
        c.set(ai);
        for (int i = 0; i < 20; ++i) {
            // Sight is renewed before each frame, so these cases cannot pass merely because it
            // lapsed. Just the "not seen" case goes without.
            if (c.seen) ai.seePlayer = true;
            e.frame(kStep);
        }
        EXPECT_FALSE(ai.playerGetCaught) << c.what;
        EXPECT_EQ(e.scene()->find("Player")->get<TestTakeFlags>()->bobTakes, 0) << c.what;
    }
}

TEST_F(HouseEnemyTest, InTheOpenCageThePlayerIsCaughtUnseen) {
    run(kStep);
    object("Player").transform().setPosition({0, 0, -2});
    bob().playerBur = true;
    // An object tagged burdoor stands for the closed cage and prevents the catch, though the
    // player is within reach. Once the tag is gone, the next frame catches him without seePlayer
    // having been set.
    Object& cageDoor = scene().create("CageDoor");
    cageDoor.setTag("burdoor");
    run(0.2f);
    EXPECT_FALSE(bob().playerGetCaught);
    cageDoor.setTag("Untagged");
    run(kStep);
    EXPECT_TRUE(bob().playerGetCaught);
}

TEST_F(HouseEnemyTest, AFallDeathHoldsEveryEnemy) {
    run(0.5f);
    // The casts give the list a single element type, since pointers to two different classes would
    // not deduce to one.
    for (HouseEnemyAI* ai :
         {static_cast<HouseEnemyAI*>(&bob()), static_cast<HouseEnemyAI*>(&buck())})
        peer::call(&ai->object(), "playerFallDead");
    run(1);
    EXPECT_TRUE(bob().PlayerDead);
    EXPECT_FLOAT_EQ(agent(bob()).speed, 0);
    EXPECT_EQ(takes().bobTakes, 0);
    // Even fresh sight must not start a chase once the fall has been reported.
    seeFor(bob(), 0.2f);
    EXPECT_FALSE(bob().isFollow);
}

TEST_F(HouseEnemyTest, AShotEnemyFallsAsARagdollAndItsGoneTextShows) {
    struct Case {
        int diff;
        const char* text; // null: none shows
    } cases[]{{0, "bobGoneNormalShotText"},
              {1, "bobGoneEasyShotText"},
              {2, "bobGoneHardShotText"},
              {3, "bobGoneExtremeShotText"},
              {4, nullptr},
              {5, "bobGoneImpossibleShotText"}};
    for (const Case& c : cases) {
        Engine e(EngineConfig{true, {}, 1});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        Scene& s = *e.scene();
        s.find("GameController")->get<StartNewDay>()->diff = c.diff;
        auto& ai = *s.find("Bob")->get<EnemyAIBob>();
        e.frame(kStep);
        // A hunt is started first, so that the checks at the end can show that the shot ends it.
        ai.seePlayer = true;
        e.frame(kStep);
        ai.hitByGun = ai.killByPlayer = true;
        // The two flags stay set over ten frames, while exactly one ragdoll is expected; this
        // catches a spawn that repeats each frame.
        for (int i = 0; i < 10; ++i)
            e.frame(kStep);
        // Clones share one name, so they are counted by going through all objects; a lookup by
        // name would not show a second one.
        const std::vector<Object*> ragdolls = [&] {
            std::vector<Object*> out;
            for (const auto& o : s.objects())
                if (o->name() == "BobParentRagdoll(Clone)") out.push_back(o.get());
            return out;
        }();
        ASSERT_EQ(ragdolls.size(), 1u) << "diff " << c.diff;
        EXPECT_TRUE(ragdolls[0]->get<TestRagdollFade>()->addForce);
        EXPECT_FALSE(ragdolls[0]->get<TestRagdollFade>()->addForceGrandpa);
        EXPECT_FALSE(ai.disaper->activeSelf());
        const Ref<Object> shown[]{ai.goneNormalShotText, ai.goneEasyShotText, ai.goneHardShotText,
                                  ai.goneExtremeShotText, ai.goneImpossibleShotText};
        for (const Ref<Object>& text : shown)
            EXPECT_EQ(text->activeSelf(), c.text && text->name() == c.text)
                << "diff " << c.diff << " " << text->name();
        EXPECT_FALSE(ai.huntPlayer);
        EXPECT_FLOAT_EQ(ai.navComponent->speed, 0);
    }
}

TEST_F(HouseEnemyTest, TheMaskedPlayerIsStaredAtThenHunted) {
    object("Buck").setActive(false);
    run(0.5f);
    object("GameController").get<TestInventory>()->ghostellaMaskOn = true;
    object("Player").transform().setPosition(bob().transform().position() + glm::vec3(0, 0, 2.5f));
    seeFor(bob(), 0.5f);
    EXPECT_TRUE(bob().haveRotated);
    EXPECT_FALSE(bob().isFollow);
    EXPECT_FALSE(bob().playerGetCaught);
    EXPECT_FLOAT_EQ(agent(bob()).speed, 0);
    // Together with the 0.5 s above this makes 2.9 s of staring, still without a chase. The next
    // 0.2 s passes the three second mark and starts the hunt.
    seeFor(bob(), 2.4f);
    EXPECT_FALSE(bob().isFollow);
    seeFor(bob(), 0.2f);
    EXPECT_TRUE(bob().huntPlayer);
    EXPECT_TRUE(bob().isFollow);
    EXPECT_FALSE(bob().haveRotated);
    // The player is still close by, so one more frame of sight is enough for the catch that the
    // stare had held back.
    seeFor(bob(), kStep);
    EXPECT_TRUE(bob().playerGetCaught);
}

TEST_F(HouseEnemyTest, HexalaDropsABearTrapTenSecondsAfterASearch) {
    run(kStep);
    // Hexala is put together by hand, with the agent, controller, trap template and drop point
    // that her behaviour refers to. She borrows Bob's waypoints, so that there is somewhere to go
    // after the search.
    Object& body = scene().create("Hexala");
    body.transform().setPosition({-8, 0, 0});
    auto* hexala = body.add<EnemyAIHexala>();
    hexala->navComponent = body.add<NavMeshAgent>();
    hexala->gameController = object("GameController");
    hexala->nav = bob().nav;
    Object& trap = scene().createTemplate("BearTrap");
    hexala->bearTrap = trap;
    hexala->bearTrapSP = body;
    run(kStep);
    hexala->startTimerSearch = hexala->searching = true;
    // Placed just short of the 8 s search limit, so that the next frame ends the search and the
    // ten seconds count from there.
    hexala->timerSearch = 7.99f;
    run(kStep);
    ASSERT_FALSE(hexala->searching);
    run(9.9f);
    EXPECT_FALSE(hexala->droppingBeartrap);
    // Passes the ten second mark, at 10.1 s. The drop starts at once, but the trap itself appears
    // only during the next second, and a second later she walks on.
    run(0.2f);
    EXPECT_TRUE(hexala->droppingBeartrap);
    EXPECT_FALSE(scene().find("BearTrap(Clone)"));
    run(1);
    EXPECT_TRUE(scene().find("BearTrap(Clone)"));
    run(1);
    EXPECT_FALSE(hexala->droppingBeartrap);
    EXPECT_FLOAT_EQ(hexala->navComponent->speed, hexala->walkSpeed);
}

// The player touches Bob from behind: the touch counts as being seen, unless the
// player hides.
TEST_F(HouseEnemyTest, ATouchFromBehindIsCaughtUnlessThePlayerHides) {
    for (const bool hiding : {false, true}) {
        Engine e(EngineConfig{true, {}, 1});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        Scene& s = *e.scene();
        auto& ai = *s.find("Bob")->get<EnemyAIBob>();
        auto* touch = ai.object().add<SphereCollider>();
        touch->isTrigger = true;
        touch->radius = 1.5f;
        touch->center = {0, 1, 0};
        Object& player = *s.find("Player");
        player.add<Rigidbody>()->setKinematic(true);
        ai.playerHiding = hiding;
        e.frame(kStep);
        // One unit behind him and level with his feet, the player is about 1.41 from the sphere's
        // centre, which sits 1 unit up. That is inside the radius of 1.5.
        player.transform().setPosition(ai.transform().position() - glm::vec3(0, 0, 1));
        for (int i = 0; i < 5; ++i)
            e.frame(kStep);
        EXPECT_EQ(ai.seePlayer, !hiding) << "hiding " << hiding;
        EXPECT_EQ(ai.gonnaSmack, !hiding) << "hiding " << hiding;
        EXPECT_EQ(ai.playerGetCaught, !hiding) << "hiding " << hiding;
        // Moving away ends the touch, which must clear gonnaSmack; for the hiding player it was
        // never set.
        player.transform().setPosition({0, 0, -16});
        for (int i = 0; i < 3; ++i)
            e.frame(kStep);
        EXPECT_FALSE(ai.gonnaSmack);
    }
}

TEST_F(HouseEnemyTest, ABrokenPlankFallsApartUnderAnEnemy) {
    object("Buck").setActive(false);
    auto* touch = object("Bob").add<SphereCollider>();
    touch->isTrigger = true;
    touch->radius = 1.5f;
    Object& plank = scene().create("Plank");
    plank.transform().setPosition({0, 3, 0});
    Object* halves[2];
    for (Object*& half : halves) {
        half = &scene().create("brokenPlanka", &plank.transform());
        half->add<BoxCollider>()->size = {1, 0.1f, 0.3f};
        half->add<Rigidbody>()->setKinematic(true);
    }
    // This half comes to height 1, within the 1.5 reach of Bob's touch sphere, while the other
    // stays at height 3 and out of it. Both must still come loose, so touching one half has to
    // release its sibling under the same plank.
    halves[0]->transform().setLocalPosition({0, -2, 0});
    run(0.1f);
    for (Object* half : halves) {
        EXPECT_EQ(half->name(), "brokenPlankaOK");
        EXPECT_FALSE(half->get<Rigidbody>()->isKinematic());
    }
}

// Bob's own eye: the player ahead in plain view starts the hunt; out of his view for
// 6 s he is lost and searched for.
TEST_F(HouseEnemyTest, TheEyeStartsTheHuntAndLosingItEndsIt) {
    const EnemyEye& eye = giveBobHisEye();
    run(0.5f);
    EXPECT_FALSE(bob().seePlayer);
    object("Player").transform().setPosition(bob().transform().position() + glm::vec3(0, 0, 8));
    ASSERT_TRUE(runUntil([&] { return bob().huntPlayer; }, 0.2f));
    EXPECT_TRUE(bob().isFollow);
    // The eye is given one more frame to take over the hunt from Bob.
    run(kStep);
    EXPECT_TRUE(eye.hunt);
    // Held where he stands, facing away from the player.
    agent(bob()).setEnabled(false);
    object("Player").transform().setPosition(bob().transform().position() - glm::vec3(0, 0, 8));
    run(0.2f);
    EXPECT_FALSE(bob().seePlayer);
    // Sight was lost during the 0.2 s before, so this leads past the six second limit.
    run(6);
    EXPECT_FALSE(bob().isFollow);
    EXPECT_FALSE(bob().huntPlayer);
    EXPECT_TRUE(bob().searching);
    EXPECT_FALSE(eye.hunt);
}

// The head motor turns the head toward the player while on, blended by its weight; a
// chase switches it on and losing the player off.
TEST_F(HouseEnemyTest, TheHeadMotorFollowsThePlayerWhileTheChaseLasts) {
    Object& head = scene().create("Head", &object("Bob").transform());
    head.transform().setLocalPosition({0, 1.7f, 0});
    auto* motor = head.add<LookAtMotor>();
    bob().boneController = head;
    object("Buck").setActive(false);
    run(kStep);
    EXPECT_FALSE(motor->enabled());
    EXPECT_EQ(motor->target.get(), &object("PlayerPos"));
    EXPECT_FLOAT_EQ(motor->weight, 1) << "Bob keeps the scene's weight";
    seeFor(bob(), 0.1f);
    ASSERT_TRUE(motor->enabled());
    const glm::vec3 toPlayer =
        glm::normalize(object("PlayerPos").transform().position() - head.transform().position());
    // A dot product above 0.999 means that the head's forward axis is within about 2.6 degrees of
    // the direction to the player.
    EXPECT_GT(glm::dot(head.transform().rotation() * glm::vec3(0, 0, 1), toPlayer), 0.999f);
    run(6.1f);
    EXPECT_FALSE(motor->enabled());
}

// Bob walks from the centre toward waypoint 1, 12 units north, through a door at z 6.
class HouseEnemyDoorTest : public HouseEnemyTest {
  protected:
    // Puts a door in Bob's way and returns as soon as he notices it, so the times in the tests
    // count from that moment. Buck is switched off to keep him from interfering. The wait uses a
    // non-fatal check because a fatal one cannot be used in a function that returns a value.
    Object& doorOnTheWay(const char* tag) {
        object("Buck").setActive(false);
        Object& door = addDoor(scene(), tag, {0, 1.25f, 6});
        EXPECT_TRUE(runUntil([&] { return bob().seeDoor || bob().seeLockedDoor; }, 5));
        return door;
    }
    bool doorPlays(Object& door, const char* clip) {
        return door.get<Animation>()->isPlaying(clip);
    }
};

TEST_F(HouseEnemyDoorTest, AClosedInnerDoorIsOpenedAtOnce) {
    Object& door = doorOnTheWay("innerdoorclosed");
    EXPECT_TRUE(bob().seeDoor);
    EXPECT_TRUE(doorPlays(door, "HouseDoorOpen"));
    EXPECT_FLOAT_EQ(agent(bob()).speed, bob().walkSpeed);
}

TEST_F(HouseEnemyDoorTest, TheGateOpensAfterTwoSecondsAndIsRetagged) {
    Object& door = doorOnTheWay("gallerdoorclosed");
    EXPECT_FLOAT_EQ(agent(bob()).speed, 0);
    run(1.9f);
    EXPECT_TRUE(door.compareTag("gallerdoorclosed"));
    run(0.2f);
    EXPECT_TRUE(door.compareTag("gallerdooropen"));
    EXPECT_TRUE(doorPlays(door, "GallerDoorOpen"));
    // The gate has just lost its closed tag; one more frame lets Bob notice that and walk on.
    run(kStep);
    EXPECT_TRUE(bob().notSeeDoor);
    EXPECT_FLOAT_EQ(agent(bob()).speed, bob().walkSpeed);
}

TEST_F(HouseEnemyDoorTest, ALockedDoorIsRattledTriedAndGivenUpAfterTenSeconds) {
    Object& door = doorOnTheWay("innerdoorLocked");
    const Ref<Object> goal = bob().target;
    // Held in front of the door when he tries it at 4 s, as a door that stays shut would.
    bob().walkSpeed = 0;
    EXPECT_TRUE(doorPlays(door, "HouseDoorLocked"));
    run(0.5f);
    EXPECT_LT(glm::length(agent(bob()).velocity()), 0.5f);
    // Brings the time to 4.1 s, just after he tries the door at 4 s.
    run(3.6f);
    EXPECT_TRUE(doorPlays(door, "HouseDoorOpen"));
    // By the draw rule 17 names index (17 + 1) / 2 - 1 = 8, not the first waypoint that he was
    // heading for.
    bob().number = 17; // the draw is made again at 10 s
    run(5.9f);
    EXPECT_FALSE(bob().seeLockedDoor);
    EXPECT_TRUE(bob().stopSeeLockedDoor);
    EXPECT_NE(bob().target.get(), goal.get());
    run(0.5f);
    EXPECT_FALSE(bob().stopSeeLockedDoor);
}

TEST_F(HouseEnemyDoorTest, LostSightTimeStandsStillAtAClosedDoor) {
    object("Buck").setActive(false);
    object("Player").transform().setPosition({0, 0, 16});
    seeFor(bob(), kStep);
    bob().seePlayer = false;
    addDoor(scene(), "gallerdoorclosed", {0, 1.25f, 4});
    ASSERT_TRUE(runUntil([&] { return bob().seeDoor; }, 5));
    const float lost = bob().timerSee;
    // Shorter than the two seconds that the gate takes to open, so the door is closed for the
    // whole run and the timer must not move.
    run(1.5f);
    EXPECT_TRUE(bob().isFollow);
    EXPECT_FLOAT_EQ(bob().timerSee, lost);
}

TEST_F(HouseEnemyDoorTest, InPracticeDoorsAreLeftAlone) {
    game().diffPractice = true;
    object("Buck").setActive(false);
    // The door is placed directly and not through doorOnTheWay, which would fail here because it
    // expects Bob to notice the door.
    Object& door = addDoor(scene(), "innerdoorLocked", {0, 1.25f, 6});
    run(4);
    EXPECT_FALSE(bob().seeLockedDoor);
    EXPECT_FALSE(doorPlays(door, "HouseDoorLocked"));
}

} // namespace

} // namespace creak::test
