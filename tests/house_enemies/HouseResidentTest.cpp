// Bob's and Buck's own behaviour: the coffee and the poison, the toilet, and their catch
// by the head.
#include "HuntTest.h"
#include "platform/anim/Animation.h"
#include "platform/core/Assets.h"
#include "platform/core/ImageFile.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneQueries.h"

#include <glm/geometric.hpp>

namespace creak::test {

namespace {

// Waypoint indices, counted from 0. The tests name a goal to an enemy as number = 2 * index + 1,
// so the coffee table is 9 and the toilet 7. The yard sets its cup and its seat at these same two
// indices, so both places have to change together.
constexpr int kCoffeeTable = 4;
constexpr int kToilet = 3;

// These helpers act on the fixture's own engine. The tests that loop over cases build a new engine
// for each case instead and spell the same steps out by hand.
class HouseResidentTest : public HouseEnemyTest {
  protected:
    // Sends the enemy to a waypoint and puts it there; true once it has arrived.
    bool arriveAt(HouseEnemyAI& ai, int index, const std::function<bool()>& arrived) {
        // One step first, so that whatever the enemy does in its first frame is over before its
        // goal is set by hand.
        run(kStep);
        ai.number = float(2 * index + 1);
        ai.newNav();
        agent(ai).warp(waypointPosition(index));
        // The flag is read anew as time passes, so false means the state was not reached within
        // the limit. The Practice test relies on that answer.
        return runUntil(arrived, 1);
    }
    bool drinking() {
        return arriveAt(bob(), kCoffeeTable, [&] { return bob().BobDrinkingKaffe; });
    }
    bool onTheToilet() {
        return arriveAt(buck(), kToilet, [&] { return buck().BuckTakeAShit; });
    }
    TexturePtr bodyTexture() {
        return bob().BobBody->get<MeshRenderer>()->material().texture(Material::kMainTex);
    }
    // The tests compare the returned pointers, not pixels, so they count on the loader giving the
    // same image back when the same path is asked for twice.
    static TexturePtr asset(const std::string& name) {
        return loadSharedImage(findAssetsFolder() / name);
    }
    TestPlayerLife& life() { return *object("Player").get<TestPlayerLife>(); }
    // Brings the player within reach ahead of the enemy, who sees it and catches.
    void catchBy(HouseEnemyAI& ai) {
        run(kStep);
        // Two units along the enemy's own forward axis, whichever way it has turned by now; the
        // yard sets the attack distance to 3, so this is within reach.
        const glm::vec3 ahead = ai.transform().rotation() * glm::vec3(0, 0, 2);
        object("Player").transform().setPosition(ai.transform().position() + ahead);
        seeFor(ai, kStep);
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(ai.playerGetCaught);
    }
};

// Bob's eye sees the player in plain view ahead, except while he drinks.
TEST_F(HouseResidentTest, BobDoesNotSeeThePlayerWhileHeDrinks) {
    giveBobHisEye();
    ASSERT_TRUE(drinking());
    // Six units is in view but beyond the attack distance of 3, so a sighting can show as a hunt
    // without turning into a catch at once.
    const glm::vec3 ahead = bob().transform().rotation() * glm::vec3(0, 0, 6);
    object("Player").transform().setPosition(bob().transform().position() + ahead);
    run(2);
    EXPECT_TRUE(bob().BobDrinkingKaffe);
    EXPECT_FALSE(bob().seePlayer);
    EXPECT_FALSE(bob().huntPlayer);
    // After 2 s he must still be drinking and after 9 s he must be done, which brackets the length
    // of the drink without fixing it.
    run(7);
    ASSERT_FALSE(bob().BobDrinkingKaffe);
    // With the agent off it can't walk Bob away from the player during the last moments.
    agent(bob()).setEnabled(false);
    run(0.2f);
    // The counterpart to the checks above: the player can be seen from here, so the earlier
    // blindness came from the drinking and not from a bad position.
    EXPECT_TRUE(bob().huntPlayer);
}

// While busy the touch of the player, the standing-still watchdog and the mask stare
// are all off.
TEST_F(HouseResidentTest, ABusyResidentIgnoresTouchStillnessAndTheMask) {
    struct Case {
        const char* what;
        bool bob;
    } cases[]{{"drinking", true}, {"on the toilet", false}};
    for (const Case& c : cases) {
        // A new engine for each case, so nothing left over from Bob's drinking can reach Buck's
        // case.
        Engine e(EngineConfig{true, {}, 3});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        Scene& s = *e.scene();
        // The two branches have different types, so one is cast to the shared base and the other
        // converts to it.
        HouseEnemyAI& ai = c.bob ? static_cast<HouseEnemyAI&>(*s.find("Bob")->get<EnemyAIBob>())
                                 : *s.find("Buck")->get<EnemyAIBuck>();
        e.frame(kStep);
        const int index = c.bob ? kCoffeeTable : kToilet;
        ai.number = float(2 * index + 1);
        ai.newNav();
        ai.navComponent->warp(waypointPosition(index));
        auto busy = [&] {
            return c.bob ? s.find("Bob")->get<EnemyAIBob>()->BobDrinkingKaffe
                         : s.find("Buck")->get<EnemyAIBuck>()->BuckTakeAShit;
        };
        // The frame limit ends the wait if the state never comes; the assertion after it then
        // names the case that failed.
        for (int i = 0; i < 50 && !busy(); ++i)
            e.frame(kStep);
        ASSERT_TRUE(busy()) << c.what;
        // An odd value on purpose: a watchdog that still counted would move it during the 25 steps
        // of a pass, and one that was reset would lose it.
        ai.safeTimerStandStill = 39.9f;
        // One unit away is well within attack distance, so if the enemy reacted to the player at
        // all a catch could follow.
        s.find("Player")->transform().setPosition(ai.transform().position() + glm::vec3(0, 0, 1));
        Collider* body = s.find("Player")->get<Collider>();
        // Nothing is reset between the two passes, so the timer has to hold its value through 50
        // steps, first without the mask and then with it.
        for (bool mask : {false, true}) {
            s.find("GameController")->get<TestInventory>()->ghostellaMaskOn = mask;
            for (int i = 0; i < 25; ++i) {
                // The touch is reported by hand before each step, so the test doesn't depend on
                // the two bodies really overlapping.
                ai.onTriggerStay(*body);
                e.frame(kStep);
            }
            const std::string what = std::string(c.what) + (mask ? ", masked" : "");
            EXPECT_FALSE(ai.playerNear) << what;
            EXPECT_FALSE(ai.seePlayer) << what;
            EXPECT_FALSE(ai.haveRotated) << what;
            EXPECT_FLOAT_EQ(ai.safeTimerStandStill, 39.9f) << what;
            EXPECT_FALSE(ai.playerGetCaught) << what;
        }
    }
}

// In Practice both pass their pastime by and draw a new waypoint from the later ones.
TEST_F(HouseResidentTest, InPracticeThePastimeIsSkipped) {
    // Set before the first step, so the enemies know the mode when they arrive.
    game().diffPractice = true;
    ASSERT_FALSE(drinking());
    // The bound on number and the bound on the index are the same rule: 11 = 2 * 5 + 1, the first
    // waypoint after the coffee table. For Buck it is 9 = 2 * 4 + 1, the first after the toilet.
    EXPECT_GE(bob().number, 11);
    EXPECT_GE(targetIndex(bob()), 5);
    EXPECT_TRUE(object("CoffeeCup").activeSelf());
    ASSERT_FALSE(onTheToilet());
    EXPECT_GE(buck().number, 9);
    EXPECT_GE(targetIndex(buck()), 4);
}

// The poisoned coffee, 3 s after the cup is put down: Bob falls on every difficulty
// with its own text, except on Impossible, where it only turns his skin; nothing at all
// once the player has won.
TEST_F(HouseResidentTest, PoisonedCoffeeByDifficulty) {
    // In the last row dies is true although nothing visible happens: the poison still takes hold
    // of Bob after a win, but there is no ragdoll, no text and no new skin.
    struct Case {
        int diff;
        bool nightmare;
        bool won;
        const char* text;    // null: none
        const char* texture; // null: the body keeps its own
        bool dies;
    } cases[]{
        {0, false, false, "bobGoneNormalText", nullptr, true},
        {1, false, false, "bobGoneEasyText", nullptr, true},
        {2, false, false, "bobGoneHardText", nullptr, true},
        {3, true, false, "bobGoneExtremeText", nullptr, true},
        {5, false, false, nullptr, "textures/grass.png", false},
        {5, true, false, nullptr, "textures/gravel.png", false},
        {0, false, true, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        Engine e(EngineConfig{true, {}, 5});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        Scene& s = *e.scene();
        auto& game = *s.find("GameController")->get<StartNewDay>();
        // Difficulty and outcome are in place before the first frame; the poison and the goal
        // follow after it.
        game.diff = c.diff;
        game.nightmare = c.nightmare;
        s.find("GameController")->get<TestExits>()->playerWon = c.won;
        auto& ai = *s.find("Bob")->get<EnemyAIBob>();
        const std::string what = "diff " + std::to_string(c.diff) +
                                 (c.nightmare ? " nightmare" : "") + (c.won ? " won" : "");
        e.frame(kStep);
        ai.poisonKaffe = true;
        ai.number = 2 * kCoffeeTable + 1;
        ai.newNav();
        ai.navComponent->warp(waypointPosition(kCoffeeTable));
        for (int i = 0; i < 50 && !ai.BobDrinkingKaffe; ++i)
            e.frame(kStep);
        ASSERT_TRUE(ai.BobDrinkingKaffe) << what;
        // Waits for the end of the drink, as the 3 s are counted from there and not from his
        // arrival.
        for (int i = 0; i < 450 && ai.BobDrinkingKaffe; ++i)
            e.frame(kStep);
        // Putting the cup down uses up the poison and starts the timer in the same step, so a
        // later cup would be clean again unless poisoned anew.
        EXPECT_FALSE(ai.poisonKaffe) << what;
        EXPECT_TRUE(ai.dieTimerStart) << what;
        // The coffee takes on a dark brown, 29, 17 and 9 out of 255. The yard gives it another
        // colour, so this can't pass by leaving it alone.
        EXPECT_EQ(ai.Kaffe->get<MeshRenderer>()->color(),
                  Color(0.11372549f, 0.06666667f, 0.03529412f, 1))
            << what;
        // The mark is bracketed: 148 steps stop just short of 3 s, and the 4 that follow carry the
        // clock just past it.
        for (int i = 0; i < 148; ++i)
            e.frame(kStep);
        EXPECT_FALSE(ai.drinkingPoison) << what << ": not before 3 s";
        for (int i = 0; i < 4; ++i)
            e.frame(kStep);
        EXPECT_FALSE(ai.dieTimerStart) << what;
        EXPECT_EQ(ai.drinkingPoison, c.dies) << what;
        const int ragdolls = countNamed(s, "BobParentPosionRagdoll(Clone)");
        // Falling means the ragdoll takes the place of the body, so one flag gives both
        // expectations: one clone and a hidden body, or no clone and a visible one.
        const bool falls = c.dies && !c.won;
        EXPECT_EQ(ragdolls, falls ? 1 : 0) << what;
        EXPECT_EQ(ai.BobBody->activeSelf(), !falls) << what;
        for (const Ref<Object>& text :
             {ai.bobGoneNormalText, ai.bobGoneEasyText, ai.bobGoneHardText, ai.bobGoneExtremeText})
            EXPECT_EQ(text->activeSelf(), c.text && text->name() == c.text) << what;
        const TexturePtr skin =
            ai.BobBody->get<MeshRenderer>()->material().texture(Material::kMainTex);
        // The yard gives the body no main texture, so null here means that the skin was left as it
        // was.
        EXPECT_EQ(skin, c.texture ? asset(c.texture) : nullptr) << what;
        if (c.dies) {
            EXPECT_FALSE(ai.huntPlayer) << what;
            EXPECT_FLOAT_EQ(ai.navComponent->speed, 0) << what;
        }
    }
}

// A poisoned Bob is down as if shot: no catch, no touch, no new targets.
TEST_F(HouseResidentTest, APoisonedBobCatchesNoOne) {
    run(kStep);
    // Set directly, skipping the drink and the timer, so that just the state itself is tested.
    bob().drinkingPoison = true;
    run(kStep);
    const Ref<Object> goal = bob().target;
    // Within reach, so a healthy Bob would be able to catch from here.
    object("Player").transform().setPosition(bob().transform().position() + glm::vec3(0, 0, -2));
    seeFor(bob(), 0.5f);
    EXPECT_FALSE(bob().playerGetCaught);
    EXPECT_FALSE(bob().isFollow);
    // By the usual rule 17 stands for index 8. The goal from before must survive the call, which
    // shows that newNav leaves the target alone in this state.
    bob().number = 17;
    bob().newNav();
    EXPECT_EQ(bob().target.get(), goal.get());
}

// Shot with the poison in his skin, Bob's body gets its own texture back.
TEST_F(HouseResidentTest, AShotBobGetsHisOwnSkinBack) {
    for (bool nightmare : {false, true}) {
        Engine e(EngineConfig{true, {}, 5});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        Scene& s = *e.scene();
        s.find("GameController")->get<StartNewDay>()->nightmare = nightmare;
        auto& ai = *s.find("Bob")->get<EnemyAIBob>();
        e.frame(kStep);
        // The plain poison skin serves both rounds. It only has to differ from the two skins
        // expected below, and the yard uses a different image for each.
        ai.BobBody->get<MeshRenderer>()->material().setTexture(Material::kMainTex,
                                                               asset(ai.poisonTexture));
        ai.hitByGun = true;
        e.frame(kStep);
        EXPECT_EQ(ai.BobBody->get<MeshRenderer>()->material().texture(Material::kMainTex),
                  asset(nightmare ? ai.normalTextureNM : ai.normalTexture))
            << (nightmare ? "nightmare" : "normal");
    }
}

// The head is taken from the player's reference point and lifted toward the enemy's
// face, half a unit a second, turned at once to face it; let go, it rests in the hand.
TEST_F(HouseResidentTest, TheHeldHeadIsLiftedThenRestsInTheHand) {
    game().nightmare = true;
    catchBy(bob());
    EXPECT_EQ(object("PlayerSounds").get<TestPlayerSounds>()->nightmareCaught, 1);
    Transform& head = bob().playerHeadHand->transform();
    // The lift may already have begun in the frame of the catch. At half a unit a second one step
    // is about 0.01, so the margin covers that first step.
    EXPECT_LT(glm::distance(head.position(), object("PlayerPos").transform().position()), 0.011f);
    float left = glm::distance(head.localPosition(), HouseResidentAI::kHeadLifted);
    int lifted = 0;
    while (bob().liftPlayer) {
        const glm::vec3 toFace = bob().doorRay->transform().position() - head.position();
        // Both vectors have length 1, so a dot product near 1 means the head looks straight at the
        // face. It is checked before each step, since the direction changes as the head moves.
        EXPECT_GT(glm::dot(head.rotation() * glm::vec3(0, 0, 1), glm::normalize(toFace)), 0.9999f);
        run(kStep);
        const float now = glm::distance(head.localPosition(), HouseResidentAI::kHeadLifted);
        // The step that ends the lift is left out, because the head need not move at lifting speed
        // in it.
        if (bob().liftPlayer) {
            EXPECT_NEAR(left - now, 0.5f * kStep, 1e-4f);
        }
        left = now;
        // Keeps a lift that never ends from hanging the test.
        ASSERT_LT(++lifted, 20);
    }
    EXPECT_NEAR(float(lifted) * kStep, HouseResidentAI::kLiftTime, 0.03f);
    run(kStep);
    EXPECT_LT(glm::distance(head.localPosition(), HouseResidentAI::kHeadRest), 1e-6f);
    const glm::quat rest = eulerToQuat(HouseResidentAI::kHeadRestEuler);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(glm::dot(head.localRotation(), rest)), 0.99999f);
    EXPECT_TRUE(bob().playerHeadHand->activeSelf());
}

// The catch of each resident, frame by frame: when the player's ragdoll appears, with
// which push, and when it ends with "idle".
TEST_F(HouseResidentTest, EachCatchLastsItsOwnTime) {
    // The times are written as sums of the stages of each catch. Buck without the taser waits
    // longest, 0.2 + 1 + 1.5 + 0.85 = 3.55 s, and is the one whose catch makes no hit sound
    // although the health drops all the same.
    struct Case {
        const char* who;
        bool taser;
        const char* clip;
        float ragdollAt; // seconds after the catch
        float force, torque;
        int hitSounds;
    } cases[]{
        {"Bob", false, "Attack1", 0.2f + 3.28f, -35, 2, 1},
        {"Buck", true, "Attack1_Hit", 0.2f + 2.5f, -30, 1.5f, 1},
        {"Buck", false, "Attack1", 0.2f + 1 + 1.5f + 0.85f, -30, 1.5f, 0},
    };
    for (const Case& c : cases) {
        Engine e(EngineConfig{true, {}, 5});
        registerHuntFixtures(e);
        e.loadScene(kHuntYard);
        Scene& s = *e.scene();
        auto& ai = *s.find(c.who)->get<HouseResidentAI>();
        if (auto* buck = s.find("Buck")->get<EnemyAIBuck>()) buck->taserTaken = c.taser;
        const std::string what = std::string(c.who) + (c.taser ? " taser" : "");
        e.frame(kStep);
        s.find("Player")->transform().setPosition(ai.transform().position() + glm::vec3(0, 0, -2));
        // Sight is set by hand, so the catch starts in a known frame and the count below has a
        // fixed start.
        ai.seePlayer = true;
        e.frame(kStep);
        ASSERT_TRUE(ai.playerGetCaught) << what;
        EXPECT_TRUE(s.find(c.who)->get<Animation>()->isPlaying(c.clip)) << what;
        // For Bob, 3.48 s at 0.02 s a step is 174 frames. The ragdoll must be absent after 172 and
        // present after 175, which leaves room for rounding.
        const int frames = int(std::lround(c.ragdollAt / kStep));
        for (int i = 0; i < frames - 2; ++i)
            e.frame(kStep);
        EXPECT_EQ(countNamed(s, "PlayerRagdoll(Clone)"), 0) << what << ": not before its time";
        EXPECT_FLOAT_EQ(s.find("Player")->get<TestPlayerLife>()->Health, 100) << what;
        for (int i = 0; i < 3; ++i)
            e.frame(kStep);
        ASSERT_EQ(countNamed(s, "PlayerRagdoll(Clone)"), 1) << what;
        EXPECT_FLOAT_EQ(s.find("Player")->get<TestPlayerLife>()->Health, 80) << what;
        EXPECT_EQ(s.find("PlayerSounds")->get<TestPlayerSounds>()->hits, c.hitSounds) << what;
        EXPECT_FALSE(ai.playerHeadHand->activeSelf()) << what;
        Object& ragdoll = *s.find("PlayerRagdoll(Clone)");
        Transform* chest = ragdoll.transform().find("Pelvis/Chest");
        Transform* head = ragdoll.transform().find("Pelvis/Chest/Head");
        EXPECT_FLOAT_EQ(chest->object().get<TestRagdollPart>()->force, c.force) << what;
        // The direction is the reverse of the ray's forward and the force is negative, so
        // multiplied together they point the way the enemy faces.
        const glm::vec3 back = -(ai.doorRay->transform().rotation() * glm::vec3(0, 0, 1));
        EXPECT_LT(glm::distance(chest->object().get<TestRagdollPart>()->dir, back), 1e-5f) << what;
        EXPECT_FLOAT_EQ(head->object().get<TestRagdollPart>()->torque, c.torque) << what;
        // The flashlight must follow the clone's own target, not the one in the template it was
        // made from.
        EXPECT_EQ(s.find("Player")->get<TestTakeFlags>()->followed.get(),
                  &ragdoll.transform().find("Pelvis/Chest/Head/Face/FlashlightTarget")->object())
            << what;
        e.frame(kStep);
        e.frame(kStep);
        e.frame(kStep);
        EXPECT_TRUE(s.find(c.who)->get<Animation>()->isPlaying("idle")) << what;
    }
}

} // namespace

} // namespace creak::test
