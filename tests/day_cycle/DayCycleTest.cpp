#include "DayCycleFixtures.h"
#include "game_flow/EndDay.h"
#include "game_flow/GameOverScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/LexFirstPersonController.h"
#include "player/handObjectMoves.h"
#include "player/playerCaught.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace creak {
namespace {

constexpr float kFrame = 0.02f;

class DayCycle : public ::testing::Test {
  protected:
    // Registers the scenes without loading one, so that a test can still change the settings
    // before startGame builds the house with them.
    DayCycle() { test::registerDayCycleFixtures(engine); }

    // Loads the fixture house and plays its opening, after which the player can move.
    void startGame(std::uint64_t seed = 1) {
        engine.settings().setInt("introOnOff", 1);
        // The seed has to be set before the load, so that draws made while the scene starts
        // already come from it and a run can be repeated by its seed.
        engine.random().setSeed(seed);
        engine.loadScene("DayCycle");
        run(3.2f);
    }
    void run(float seconds) {
        // The added half rounds to the nearest frame count. Without it a quotient just under a
        // whole number, such as 159.99 for 3.2 s, would be cut down to 159 frames instead of 160.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    // Frames until the day end begins, in seconds; -1 when it does not within `limit`.
    float secondsUntilDayEnd(float limit) {
        // Looks before it steps, so a day end that has already begun gives 0 and no extra frame is
        // run.
        for (int i = 0; i * kFrame <= limit; ++i) {
            if (dayEnd().enDayStart) return static_cast<float>(i) * kFrame;
            engine.frame(kFrame);
        }
        return -1;
    }
    // Finds inactive objects as well, which the checks on switched-off sets and captions rely on.
    // Where names repeat, the first object in the scene's list wins, and a missing name throws,
    // which ends the test with that name in the message.
    Object& object(const std::string& name) const {
        for (const auto& o : engine.scene()->objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    template <class T> T& on(const std::string& name) const {
        T* c = object(name).get<T>();
        if (!c) throw std::runtime_error("no component on " + name);
        return *c;
    }
    EndDay& dayEnd() const { return on<EndDay>("GameController"); }
    playerCaught& caught() const { return on<playerCaught>("Player"); }
    LexFirstPersonController& body() const { return on<LexFirstPersonController>("Player"); }
    test::TestControllerPeers& peers() const {
        return on<test::TestControllerPeers>("GameController");
    }
    test::TestHouseEnemy& enemy(const std::string& name) const {
        return on<test::TestHouseEnemy>(name);
    }
    float distance(const std::string& a, const std::string& b) const {
        return glm::distance(object(a).transform().position(), object(b).transform().position());
    }
    // A day end run to its end, from a hurting fall that empties the health.
    void dayEndNow() {
        // This flag has no wait before the day end, so 7.1 s (355 frames) stop about 0.1 s after
        // the 7 s mark at which the new day or the game over takes over. Tests that time what
        // follows add this 0.1 s back.
        caught().playerFallDamageDead = true;
        run(7.1f);
    }

    Engine engine;
    LogCapture log;
};

TEST_F(DayCycle, EachTakeFlagFreezesThePlayerAndEndsTheDayAfterItsWait) {
    struct Case {
        bool playerCaught::*flag;
        const char* name;
        float dayEndAfter;
    };
    // The last column is the wait in seconds between raising the flag and the start of the day
    // end. It depends on who or what caught the player, and for the hurting fall it is zero.
    const Case cases[] = {
        {&playerCaught::bobTakePlayer, "bob", 4.3f},
        {&playerCaught::buckTakePlayer, "buck", 4.6f},
        {&playerCaught::hexalaTakePlayer, "hexala", 1.8f},
        {&playerCaught::granpaTakePlayer, "granpa", 1.8f},
        {&playerCaught::skalbaggeTakePlayer, "beetle", 2},
        {&playerCaught::playerFallDead, "deadly fall", 2},
        {&playerCaught::explodingPlayer, "explosion", 2},
        {&playerCaught::ghostellaTakePlayer, "ghost girl", 2},
        {&playerCaught::playerFallDamageDead, "hurting fall", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so that the frozen player and the raised flags of the case
        // before cannot satisfy the checks.
        startGame();
        ASSERT_TRUE(body().enabled());
        caught().*c.flag = true;
        engine.frame(kFrame);
        EXPECT_EQ(body().walkingSpeed, 0);
        EXPECT_TRUE(body().playerCaught);
        EXPECT_TRUE(peers().cantDrop);
        EXPECT_FALSE(object("DifferentSpritesAndButtons").activeSelf());
        EXPECT_TRUE(on<test::TestHuntMusic>("HuntMusicHolder").playerCaught);
        // The frame that raised the flag counts as the first of the wait.
        const float waited = secondsUntilDayEnd(6) + (c.dayEndAfter > 0 ? kFrame : 0);
        // For Bob's flag a count of 4.28 s plus the frame already run gives 4.30 s. The tolerance
        // is 0.03 s, one and a half frames, and a timeout's -1 falls outside it in each case, the
        // zero wait included.
        EXPECT_NEAR(waited, c.dayEndAfter, kFrame * 1.5f);
        EXPECT_FALSE(caught().*c.flag);
    }
}

// Both flags have the same 2 s wait, so they would fall due together. The counters start at 0 with
// the scene, and a value of 1 after the whole day end shows that the pair was handled as a single
// one.
TEST_F(DayCycle, TwoFlagsInOneFrameMakeOneDayEnd) {
    startGame();
    caught().skalbaggeTakePlayer = true;
    caught().playerFallDead = true;
    run(2.1f);
    EXPECT_TRUE(dayEnd().enDayStart);
    EXPECT_FALSE(caught().skalbaggeTakePlayer);
    EXPECT_FALSE(caught().playerFallDead);
    run(7);
    EXPECT_FALSE(dayEnd().enDayStart);
    EXPECT_EQ(peers().doorResets, 1);
    EXPECT_EQ(peers().noiseCleanUps, 1);
}

TEST_F(DayCycle, AnEscapedPlayerIgnoresTakeFlags) {
    startGame();
    body().playerEscape = true;
    // The hurting fall is used because it has no wait: if it were taken up, the day end would have
    // begun long before the 50 frames are over. The flag is expected to stay raised, since an
    // ignored flag is not consumed either.
    caught().playerFallDamageDead = true;
    run(1);
    EXPECT_FALSE(dayEnd().enDayStart);
    EXPECT_TRUE(caught().playerFallDamageDead);
    EXPECT_FALSE(body().playerCaught);
}

TEST_F(DayCycle, AnEnemyLyingKnockedOutIsToldThePlayerDied) {
    struct Case {
        const char* knockedOut;
        bool guests, told;
    };
    // Buck counts even without guests. Hexala lying knocked out without guests is not in play, so
    // nobody is told, while granpa with guests does count. The null name is the row in which no
    // enemy is knocked out.
    for (const Case& c : {Case{"Buck", false, true}, Case{"hexala", false, false},
                          Case{"granpa", true, true}, Case{nullptr, true, false}}) {
        SCOPED_TRACE(c.knockedOut ? c.knockedOut : "none");
        // Set before startGame, because the option has to be in place when the house is loaded.
        engine.settings().setInt("haveGuests", c.guests ? 1 : 0);
        startGame();
        if (c.knockedOut) enemy(c.knockedOut).ragdollSpawn = true;
        caught().bobTakePlayer = true;
        engine.frame(kFrame);
        EXPECT_EQ(peers().playerDead, c.told);
    }
}

TEST_F(DayCycle, TheDayEndResetsTheEnemiesAndWakesThemWithTheNewDay) {
    engine.settings().setInt("haveGuests", 1);
    startGame();
    dayEndNow();
    for (const char* name : {"Bob", "Buck", "hexala", "granpa"}) {
        SCOPED_TRACE(name);
        const test::TestHouseEnemy& e = enemy(name);
        EXPECT_FALSE(e.enabled());
        EXPECT_FALSE(e.playerGetCaught);
        EXPECT_FALSE(e.huntPlayer);
        EXPECT_FALSE(e.hitByGun);
        EXPECT_TRUE(e.waypointStop);
        EXPECT_EQ(e.timer, 20);
        EXPECT_EQ(e.newNavCalls, 1);
        EXPECT_GE(e.number, 1);
        // The number is a random draw with a smaller upper limit for granpa. The lower limit of 1
        // tells a draw from the initial 0.
        EXPECT_LE(e.number, std::string(name) == "granpa" ? 18 : 32);
        EXPECT_NEAR(distance(name, std::string(name) + "StartPos1"), 0, 1e-4f);
        EXPECT_FALSE(
            object("boneController" + std::string(name)).get<test::TestHeadMotor>()->enabled());
    }
    // Only Bob can have been poisoned.
    EXPECT_EQ(enemy("Bob").skinRestores, 1);
    EXPECT_EQ(enemy("Buck").skinRestores, 0);
    EXPECT_EQ(enemy("Bob").attackDistance, 3);
    EXPECT_EQ(enemy("granpa").attackDistance, 3.1f);
    EXPECT_FALSE(enemy("Bob").bobIsFollow);
    // After the day end the enemies are still switched off. Another 3.4 s (170 frames) bring the
    // new day far enough for them and the player to be enabled again.
    run(3.4f);
    for (const char* name : {"Bob", "Buck", "hexala", "granpa"}) {
        EXPECT_TRUE(enemy(name).enabled()) << name;
        EXPECT_FALSE(enemy(name).playerHiding) << name;
    }
    EXPECT_FALSE(enemy("Bob").playerNearBob);
    EXPECT_FALSE(enemy("Buck").playerNearbuck);
    EXPECT_FALSE(enemy("granpa").shooting);
    EXPECT_TRUE(body().enabled());
    EXPECT_FALSE(peers().cantDrop);
}

TEST_F(DayCycle, ThePlayerWakesAtEachOfTheThreeSpots) {
    std::set<int> spots;
    // Tries seeds until all three spots have turned up, 30 at most. The comparison after the loop
    // names the spots that were reached if one is missing.
    for (std::uint64_t seed = 1; seed <= 30 && spots.size() < 3; ++seed) {
        startGame(seed);
        dayEndNow();
        const int c = static_cast<int>(dayEnd().playerRandomSpawn);
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 6);
        // Two draws lead to each spot: 1 and 2 give spot 1, 3 and 4 give spot 2, 5 and 6 give spot
        // 3. Integer division does the pairing, for example (4 + 1) / 2 = 2.
        const int spot = (c + 1) / 2;
        spots.insert(spot);
        EXPECT_NEAR(distance("Player", "PlayerSpawnPosition_" + std::to_string(spot)), 0, 1e-3f)
            << "draw " << c;
        // Spot 2 is the one in the cage, so the key object has to be out and the player's own cage
        // key removed once. At the other two spots neither happens.
        EXPECT_EQ(object("burKeyBuck").activeSelf(), spot == 2) << "draw " << c;
        EXPECT_EQ(peers().cageKeyRemovals, spot == 2 ? 1 : 0) << "draw " << c;
    }
    EXPECT_EQ(spots, (std::set<int>{1, 2, 3}));
}

TEST_F(DayCycle, InPracticeAWakeUpInTheCageSpawnsOneCageKeyInTheCellar) {
    engine.settings().setInt("DiffData", 4);
    bool spawned = false;
    for (std::uint64_t seed = 1; seed <= 30 && !spawned; ++seed) {
        startGame(seed);
        EXPECT_FALSE(object("BurkKlockaCellar").activeSelf());
        for (int day = 0; day < 4 && !spawned; ++day) {
            dayEndNow();
            // Draws 3 and 4 are the cage. The health is set after each day end, also after the one
            // that ends the search, because health used up would turn the next day end into a game
            // over.
            if (dayEnd().playerRandomSpawn == 3 || dayEnd().playerRandomSpawn == 4) spawned = true;
            body().Health = 0.5f;
        }
    }
    ASSERT_TRUE(spawned);
    ASSERT_TRUE(dayEnd().cageKeyCellar);
    EXPECT_NEAR(glm::distance(dayEnd().cageKeyCellar->transform().position(),
                              object("cageKeySpawnPos").transform().position()),
                0, 1e-4f);
    EXPECT_FALSE(object("burKeyBuck").activeSelf());
    // A Ref tests false once its object is destroyed. Holding the first key this way shows that
    // the next day end removes it, whatever spot that day draws.
    const Ref<Object> first = dayEnd().cageKeyCellar;
    caught().playerFallDamageDead = true;
    run(7.1f);
    EXPECT_FALSE(first);
}

TEST_F(DayCycle, TheFieldOfViewZoomsInWhenTheSceneAsksForIt) {
    startGame();
    Camera& camera = on<Camera>("PlayerCam");
    caught().startFOV = true;
    // Ten frames bring the view to about 40 degrees and ten more to its end. The view moves in
    // steps per frame and may pass 30 slightly, hence the window from 27 to 30.
    run(0.2f);
    EXPECT_NEAR(camera.fieldOfView, 40, 1);
    run(0.2f);
    EXPECT_TRUE(caught().stopFOV);
    EXPECT_FALSE(caught().startFOV);
    EXPECT_LE(camera.fieldOfView, 30);
    EXPECT_GT(camera.fieldOfView, 27);
}

TEST_F(DayCycle, TheFlashlightTrailsWhatItFollowsAtItsFirstOffset) {
    startGame();
    handObjectMoves& hand = on<handObjectMoves>("flashlightHand");
    EXPECT_NEAR(glm::distance(hand.vectOffset, glm::vec3(0.3f, -0.2f, 0.4f)), 0, 1e-4f);
    Object& part = engine.scene()->create("RagdollPart");
    part.transform().setPosition({5, 1, 5});
    part.transform().setEulerAngles({0, 90, 0});
    caught().flashlightFollow(part.ref());
    engine.frame(kFrame);
    // The offset is added along the world axes: (5, 1, 5) plus (0.3, -0.2, 0.4) gives (5.3, 0.8,
    // 5.4) although the part is turned by 90 degrees. An offset turned with the part would have
    // its x and z exchanged.
    EXPECT_NEAR(
        glm::distance(object("flashlightHand").transform().position(), glm::vec3(5.3f, 0.8f, 5.4f)),
        0, 1e-4f);
    // The position is right after one frame, but the rotation gets time to catch up. A dot product
    // of 1 between two unit quaternions means that they are the same rotation.
    run(3);
    EXPECT_NEAR(
        glm::dot(object("flashlightHand").transform().rotation(), part.transform().rotation()), 1,
        1e-3f);
}

TEST_F(DayCycle, TheBlackScreenCoversTheHouseFromTwoSecondsIntoTheDayEnd) {
    startGame();
    const Image& black = on<Image>("blackScreenTexture");
    ASSERT_NEAR(black.fadeAlpha(), 0, 1e-4f);
    caught().playerFallDamageDead = true;
    // The four looks fall at 1.9, 2.9, 6.9 and 8.6 s: before the fade, after it, just before the
    // new day, and 0.1 s after the clearing should have ended at 8.5 s.
    run(1.9f);
    EXPECT_NEAR(black.fadeAlpha(), 0, 1e-4f);
    run(1);
    EXPECT_NEAR(black.fadeAlpha(), 1, 1e-4f);
    run(4);
    EXPECT_NEAR(black.fadeAlpha(), 1, 1e-4f);
    run(1.7f); // the new day clears it from 7 s on, over 1.5 s
    EXPECT_NEAR(black.fadeAlpha(), 0, 1e-4f);
}

// Seconds until the menu is loaded; -1 when it is not within `limit`.
float secondsUntilMenu(Engine& engine, float limit) {
    // Counts from 1 because the frame runs before the look, so the frame that loads the menu is
    // part of the result. The scene is fetched from the engine anew each time, since the load
    // replaces it.
    for (int i = 1; i * kFrame <= limit; ++i) {
        engine.frame(kFrame);
        if (engine.scene()->name() == GameOverScene::kMenuScene)
            return static_cast<float>(i) * kFrame;
    }
    return -1;
}

TEST_F(DayCycle, ALostGameStagesOneOfThreeScenesAndReturnsToTheMenu) {
    // From the start of the game over: the backyard, the cave and the plasma scene (whose
    // 0.5 s of slow motion last 0.5 / 0.3 s).
    const float menuAfter[] = {23.4f, 25.5f, 9.2f + 0.4f + 0.2f + 0.5f / 0.3f + 3 + 5};
    std::set<int> staged;
    for (std::uint64_t seed = 1; seed <= 30 && staged.size() < 3; ++seed) {
        startGame(seed);
        // Health of 0 makes the coming day end a game over. It has to be set after startGame,
        // which loads a new scene and a new player with it.
        body().Health = 0;
        dayEndNow(); // the game over began 0.1 s ago
        const int n = static_cast<int>(dayEnd().object().get<GameOverScene>()->gameOverScene);
        SCOPED_TRACE("scene " + std::to_string(n));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        staged.insert(n);
        for (int set = 1; set <= 3; ++set)
            EXPECT_EQ(object("Scene" + std::to_string(set)).activeSelf(), set == n);
        EXPECT_TRUE(object("Player").activeSelf());
        EXPECT_TRUE(on<test::TestHuntMusic>("HuntMusicHolder").playerGameOver);
        EXPECT_FALSE(object("GameOverText").activeSelf());
        EXPECT_TRUE(object("Bob").activeSelf());
        // In the backyard scene Buck is in place from the start, while Bob waits at his own start
        // spot and is moved there within the next 9.4 s.
        if (n == 1) {
            EXPECT_NEAR(distance("Buck", "BuckPosBackyard"), 0, 1e-4f);
            EXPECT_NEAR(distance("Bob", "BobStartPos1"), 0, 1e-4f);
            run(9.4f);
            EXPECT_NEAR(distance("Bob", "BobPosBackyard"), 0, 1e-4f);
        } else {
            EXPECT_NEAR(distance("Bob", n == 2 ? "BobPosGrotta" : "BobPosPlasma"), 0, 1e-4f);
        }
        if (n == 2) {
            EXPECT_EQ(on<handObjectMoves>("fillLight").goFollow.get(), &object("PlayerHead"));
        }
        float waited = n == 1 ? 9.4f : 0;
        if (n == 3) {
            // A pause during the slow motion resumes it slowed.
            run(9.8f);
            // That is 9.9 s after the game over began. The slow motion starts at 9.2 + 0.4 + 0.2 =
            // 9.8 s and lasts about 1.67 s, so this look falls inside it.
            waited += 9.8f;
            EXPECT_EQ(engine.time().timeScale, 0.3f);
            EXPECT_EQ(on<test::TestPauseMenu>("PauseMenu").resumeTimeScale, 0.3f);
        }
        waited += secondsUntilMenu(engine, 30) + 0.1f;
        // Scene n uses entry n - 1. The plasma sum comes to about 19.47 s, and the three frames of
        // tolerance are 0.06 s.
        EXPECT_NEAR(waited, menuAfter[n - 1], 3 * kFrame);
        EXPECT_EQ(engine.time().timeScale, 1);
    }
    EXPECT_EQ(staged, (std::set<int>{1, 2, 3}));
}

TEST_F(DayCycle, InPracticeALostGameShowsTheCaptionOverTheBlackScreen) {
    // With this difficulty no scene is staged: the three sets stay off, Bob and Buck are switched
    // off, and the menu follows after 5 s, much sooner than after a staged scene.
    engine.settings().setInt("DiffData", 4);
    startGame();
    body().Health = 0;
    dayEndNow();
    EXPECT_TRUE(object("GameOverText").activeSelf());
    for (const char* set : {"Scene1", "Scene2", "Scene3"})
        EXPECT_FALSE(object(set).activeSelf()) << set;
    EXPECT_NEAR(on<Image>("blackScreenTexture").fadeAlpha(), 1, 1e-4f);
    for (const char* enemy : {"Bob", "Buck"})
        EXPECT_FALSE(object(enemy).activeSelf()) << enemy;
    EXPECT_NEAR(secondsUntilMenu(engine, 10) + 0.1f, 5, 3 * kFrame);
}

TEST_F(DayCycle, HealthLeftIsANewDayAndHealthUsedUpIsTheGameOver) {
    struct Case {
        float health;
        bool gameOver;
    };
    // Health below zero has to count as used up just like exactly zero. A gameOverScene of 0 means
    // that none was drawn, as the draws run from 1 to 3.
    for (const Case& c : {Case{0.5f, false}, Case{0, true}, Case{-10, true}}) {
        SCOPED_TRACE(c.health);
        startGame();
        body().Health = c.health;
        dayEndNow();
        EXPECT_EQ(on<test::TestHuntMusic>("HuntMusicHolder").playerGameOver, c.gameOver);
        EXPECT_EQ(dayEnd().object().get<GameOverScene>()->gameOverScene != 0, c.gameOver);
        run(3.4f);
        EXPECT_EQ(body().enabled(), !c.gameOver);
    }
}

} // namespace
} // namespace creak
