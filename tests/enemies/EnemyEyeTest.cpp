/*
 * Checks when an enemy's eye writes seePlayer on its owner. The fixture loads the eye yard and
 * runs one frame before each test. A test then changes the wall, the light, the difficulty or a
 * flag, places the player relative to the eye, runs a frame and reads the field back. The eye can
 * set the field, clear it or leave it alone, so the starting value matters as much as the result.
 */
#include "enemies/EnemyEye.h"

#include "EnemyFixtures.h"
#include "EnemyStandIns.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace creak::test {
namespace {

constexpr float kFrame = 0.02f;

class Eye : public ::testing::Test {
  protected:
    Eye() {
        registerEnemyFixtures(engine);
        engine.loadScene(kEyeYard);
        engine.frame(kFrame);
    }

    Object& object(std::string_view name) {
        for (const auto& o : engine.scene()->objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + std::string(name));
    }
    EnemyEye& eye() { return *object("BobEye").get<EnemyEye>(); }
    TestHouseEnemy& bob() { return *object("Bob").get<TestHouseEnemy>(); }
    StartNewDay& game() { return *object("GameController").get<StartNewDay>(); }
    void crouch(bool on) { object("CrouchButton").get<TestCrouch>()->PlayerHukarSig = on; }
    // Puts the player's centre at `offset` from the eye and runs a frame.
    void playerAt(glm::vec3 offset) {
        object("Player").transform().setPosition(kEyePosition + offset);
        engine.frame(kFrame);
    }
    bool seesAt(glm::vec3 offset, bool seenBefore = false) {
        // Preset so that a field the eye does not touch comes back as it was: with true
        // beforehand, a false result means the sight was cleared, and with false, a true result
        // means the player was newly seen.
        bob().seePlayer = seenBefore;
        playerAt(offset);
        return bob().seePlayer;
    }

    Engine engine;
    LogCapture log;
};

TEST_F(Eye, SeesAPlayerInViewWithAClearLineAndNotOtherwise) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool wall, seenBefore, seen;
    };
    // The places are near enough for the starting range of 700, which is a squared distance: the
    // farthest gives 15 * 15 + 5 * 5 = 250. So the angle and the line decide. The side place in
    // view is about 31 degrees off the axis, the one outside it about 79.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, false, false, true},
        {"ahead and off to the side, inside the view", {6, 0, 10}, false, false, true},
        {"behind a wall", {0, 0, 10}, true, true, false},
        {"behind the eye", {0, 0, -10}, false, true, false},
        {"beside the eye, outside the view", {10, 0, 2}, false, true, false},
        {"far above the view", {0, 15, 5}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object("Wall").setActive(c.wall);
        EXPECT_EQ(seesAt(c.at, c.seenBefore), c.seen);
    }
}

TEST_F(Eye, TheRangeFollowsTheDifficultyAndThePosture) {
    struct Row {
        int diff;
        float standing, crouching;
    };
    const Row rows[] = {{0, 700, 500}, {1, 200, 150}, {2, 800, 600},
                        {3, 800, 600}, {4, 200, 150}, {5, 1300, 1050}};
    for (const Row& r : rows)
        for (bool crouching : {false, true}) {
            const float range = crouching ? r.crouching : r.standing;
            SCOPED_TRACE("difficulty " + std::to_string(r.diff) +
                         (crouching ? " crouching" : " standing"));
            game().diff = r.diff;
            crouch(crouching);
            // The range is compared with the squared distance, so 700 ends at about 26.46 units:
            // seen at 26.21, not at 26.71. The second look needs seesAt's reset of the field,
            // because a player already seen is kept beyond the range.
            EXPECT_TRUE(seesAt({0, 0, std::sqrt(range) - 0.25f}));
            EXPECT_EQ(eye().seeRange, range);
            EXPECT_FALSE(seesAt({0, 0, std::sqrt(range) + 0.25f}));
        }
}

TEST_F(Eye, APlayerSeenStaysSeenBeyondTheRangeWhileTheLineEndsOnHim) {
    EXPECT_TRUE(seesAt({0, 0, 10}));
    // Uses playerAt, which leaves seePlayer true. At 35 units the squared distance is 1225, too
    // far for a first sighting at 700, yet the sight holds until the wall cuts the line.
    playerAt({0, 0, 35});
    EXPECT_TRUE(bob().seePlayer);
    object("Wall").setActive(true);
    engine.frame(kFrame);
    EXPECT_FALSE(bob().seePlayer);
}

TEST_F(Eye, InTheDarkOnlyAHuntingEnemyKeepsItsFullRange) {
    eye().lightOff();
    // The divisor applies to the squared range, so the root is taken after dividing.
    const float dark = std::sqrt(700 / EnemyEye::kLightsOffDivisor); // 6.6
    EXPECT_TRUE(seesAt({0, 0, dark - 0.25f}));
    EXPECT_FALSE(seesAt({0, 0, dark + 0.25f}));
    eye().hunt = true;
    // 26 * 26 = 676 is just inside 700, so this place is seen only with the full range, first
    // through the hunt and later through the light.
    EXPECT_TRUE(seesAt({0, 0, 26}));
    eye().hunt = false;
    eye().lightOn();
    EXPECT_TRUE(seesAt({0, 0, 26}));
}

TEST_F(Eye, ADarkHidingSpotShortensTheRangeUntilThePlayerLeavesIt) {
    eye().PlayerhideShadow();
    // The two distances enclose the shortened range: 8 units give 64, which is too far, and 7.5
    // units give 56.25, which is still seen.
    EXPECT_FALSE(seesAt({0, 0, 8}));
    EXPECT_EQ(eye().seeRange, EnemyEye::kDarkHidingRange);
    EXPECT_TRUE(seesAt({0, 0, 7.5f}));
    eye().PlayerUnhideShadow();
    EXPECT_TRUE(seesAt({0, 0, 8}));
    EXPECT_EQ(eye().seeRange, 700);
}

TEST_F(Eye, HidingClearsTheSightWhileTheCageAndABusyEnemyOnlyKeepIt) {
    struct Case {
        const char* what;
        bool TestHouseEnemy::*flag;
        bool clears; // a player already seen is lost
    };
    const Case cases[] = {
        {"hiding out of reach", &TestHouseEnemy::playerHidingNotTouch, true},
        {"in the cage", &TestHouseEnemy::playerBur, false},
        {"Bob drinking coffee", &TestHouseEnemy::BobDrinkingKaffe, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bob().*c.flag = true;
        // No case lets the player be newly seen. They differ for one already seen: hiding out of
        // reach drops him, the other two leave the field as it was.
        EXPECT_FALSE(seesAt({0, 0, 10}, false)) << "newly seen";
        EXPECT_EQ(seesAt({0, 0, 10}, true), !c.clears) << "already seen";
        // The cases share one scene, so a flag left up would spoil the next case.
        bob().*c.flag = false;
    }
    // Another enemy's activity does not distract Bob.
    bob().BuckTakeAShit = true;
    EXPECT_TRUE(seesAt({0, 0, 10}));
}

TEST_F(Eye, AHidingSpotThatBlocksEyesHidesThePlayerFromTheNextFrame) {
    for (bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "blocking" : "not blocking");
        Object& spot = object("HideSpot");
        spot.get<TestHideSpot>()->blockEnemyEye = blocks;
        spot.setActive(true);
        // The first frame still sees the player even when the spot blocks, because the block is
        // found during that frame and takes effect in the next one.
        EXPECT_TRUE(seesAt({0, 0, 10}));
        engine.frame(kFrame);
        EXPECT_EQ(eye().enemyEyeBlocked, blocks);
        EXPECT_EQ(bob().seePlayer, !blocks);
        // Leaving the spot: the line meets the player first, and the flag is taken again.
        spot.setActive(false);
        engine.frame(kFrame);
        engine.frame(kFrame);
        EXPECT_FALSE(eye().enemyEyeBlocked);
        EXPECT_TRUE(bob().seePlayer);
    }
}

TEST_F(Eye, ALineEndingOnANamedPartOfThePlayerCounts) {
    Object& arm = object("Wall");
    arm.setName("PlayerArmL");
    arm.setActive(true);
    // The box stands between the eye and the player and blocks the line even under its new name.
    // It counts as part of the player only once the eye has it as a target.
    EXPECT_FALSE(seesAt({0, 0, 10}));
    eye().targetL = arm;
    EXPECT_TRUE(seesAt({0, 0, 10}));
}

TEST_F(Eye, OnlyTheOwnerSwitchedOnIsWritten) {
    Object& buck = engine.scene()->create("Buck");
    auto* buckState = buck.add<TestHouseEnemy>();
    // The lower-case fields hold the enemy objects and the capitalised ones select whose state is
    // written, so both have to be set to change the owner.
    eye().buck = buck;
    eye().Bob = false;
    eye().Buck = true;
    EXPECT_FALSE(seesAt({0, 0, 10}));
    EXPECT_TRUE(buckState->seePlayer);

    eye().Buck = false;
    EXPECT_TRUE(seesAt({0, 0, 10}, true)) << "no owner: nothing is written";
}

TEST_F(Eye, AnOwnerWithoutSightFieldsIsLeftAloneWithOneWarning) {
    Object& stranger = engine.scene()->create("Stranger");
    eye().bob = stranger;
    // The owner has no component with the sight fields. Three frames give a warning repeated per
    // frame the chance to show up as a count above one.
    for (int i = 0; i < 3; ++i)
        engine.frame(kFrame);
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("its eye sees nothing") != std::string::npos;
    EXPECT_LE(warnings, 1);
}

} // namespace
} // namespace creak::test
