#include "PlayerTestFixture.h"
#include "platform/anim/Animation.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Settings.h"
#include "platform/physics/CharacterController.h"
#include "player/Footsteps.h"

#include <glm/geometric.hpp>

namespace creak::test {

namespace {

// The player hangs far above the floor with time stopped: no physics step moves it
// and the capsule has never touched ground, so each frame only runs the per-frame
// checks on the state a case sets.
class PlayerAirborneTest : public PlayerTest {
  protected:
    PlayerAirborneTest() {
        body->transform().setPosition({0, 200, 0});
        engine.time().timeScale = 0;
        frames(1);
    }
};

} // namespace

TEST_F(PlayerAirborneTest, FallTimeTurnsIntoInjuryOrDeathLaterAfterAJump) {
    struct Case {
        bool jumping;
        float airTime;
        bool hurt, dead, fallingSound;
    };
    const Case cases[] = {
        {false, 0.34f, false, false, false}, {false, 0.35f, true, false, false},
        {false, 0.49f, true, false, false},  {false, 0.5f, false, true, false},
        {false, 0.6f, false, true, true},    {true, 0.6f, false, false, true},
        {true, 0.89f, false, false, true},   {true, 0.9f, true, false, true},
        {true, 1.19f, true, false, true},    {true, 1.2f, false, true, true},
    };
    for (const Case& c : cases) {
        player->fallHurt = player->fallDead = false;
        object("fallingSound").setActive(false);
        player->jumping = c.jumping;
        player->fallTimer = c.airTime;
        frames(1);
        const std::string what =
            (c.jumping ? "jumped, " : "walked off, ") + std::to_string(c.airTime);
        EXPECT_EQ(player->fallHurt, c.hurt) << what;
        EXPECT_EQ(player->fallDead, c.dead) << what;
        EXPECT_EQ(object("fallingSound").activeSelf(), c.fallingSound) << what;
    }
}

TEST_F(PlayerAirborneTest, LookTurnsTheBodyAndPitchesThePivotUnlessKnockedDownOrPaused) {
    struct Case {
        const char* state;
        bool turns, pitches;
    };
    const Case cases[] = {
        {"free", true, true},           {"Falling", false, false}, {"menuEnabled", false, false},
        {"playerCaught", false, false}, {"mirror", true, true},
    };
    engine.time().timeScale = 1;
    for (const Case& c : cases) {
        const std::string state = c.state;
        player->Falling = state == "Falling";
        player->menuEnabled = state == "menuEnabled";
        player->playerCaught = state == "playerCaught";
        on<TestGameFlags>("GameController").mirror = state == "mirror";
        body->transform().setRotation(glm::quat(1, 0, 0, 0));
        player->xRotation = 0;
        // Freeze physics so the player hangs where it is; only the frame work runs.
        body->transform().setPosition({0, 200, 0});
        player->_FixedTouchField->Pressed = false;
        // The look area measures the drag in one frame, the body turns by it in the next.
        engine.input().pressMouse(1);
        engine.input().mouseMotion({20, 10});
        engine.frame(0.01f);
        engine.input().releaseMouse(1);
        engine.frame(0.01f);
        // 0.01 s x 150 x 20 px x 0.055 = 1.65 degrees of yaw, half that of pitch.
        const glm::vec3 forward = body->transform().forward();
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        const float expectYaw = c.turns ? (state == "mirror" ? -1.65f : 1.65f) : 0.0f;
        EXPECT_NEAR(yaw, expectYaw, 1e-3f) << c.state;
        EXPECT_NEAR(player->xRotation, c.pitches ? -0.825f : 0.0f, 1e-4f) << c.state;
    }
}

TEST_F(PlayerAirborneTest, PitchStaysClampedWhileCaught) {
    player->playerCaught = true;
    player->xRotation = 130;
    frames(1);
    EXPECT_FLOAT_EQ(player->xRotation, 90);
    EXPECT_NEAR(glm::degrees(glm::angle(object("CameraPivot").transform().localRotation())), 90,
                1e-3f);
}

TEST(PlayerFallDamage, ComesFromTheStoredDifficultyOrStaysAsTheSceneSetIt) {
    struct Case {
        int difficulty;
        float hurt, dead;
    };
    const Case cases[] = {{0, -10, -20}, {1, -5, -10},   {2, -25, -35}, {3, -35, -50},
                          {4, -10, -20}, {5, -50, -100}, {6, -7, -9},   {-1, -7, -9}};
    for (const Case& c : cases) {
        Engine engine;
        engine.settings().setInt("DiffData", c.difficulty);
        engine.loadScene("Empty");
        Scene& scene = *engine.scene();
        LexFirstPersonController* player = nullptr;
        {
            Scene::Batch batch(scene);
            player = scene.create("Player").add<LexFirstPersonController>();
            player->DamageTakenFallHurt = -7;
            player->DamageTakenFallDead = -9;
        }
        EXPECT_FLOAT_EQ(player->DamageTakenFallHurt, c.hurt) << "difficulty " << c.difficulty;
        EXPECT_FLOAT_EQ(player->DamageTakenFallDead, c.dead) << "difficulty " << c.difficulty;
    }
}

TEST(PlayerLifeLine, ShowsTenthsOfAPercentRoundingHalvesToEven) {
    struct Case {
        float health, fill;
    };
    for (const Case c : {Case{100, 1}, Case{12.25f, 0.122f}, Case{12.75f, 0.128f},
                         Case{0.25f, 0.002f}, Case{0.35f, 0.004f}, Case{0, 0}, Case{50, 0.5f}})
        EXPECT_FLOAT_EQ(LexFirstPersonController::lifeLineFill(c.health), c.fill) << c.health;
}

TEST_F(PlayerTest, DeadlyLandingLeavesARagdollAndTellsTheHouse) {
    frames(5);
    ASSERT_TRUE(player->isGrounded);
    player->fallDead = true;
    frames(1);
    EXPECT_FALSE(player->fallDead);
    EXPECT_TRUE(on<TestCaughtScenes>("Player").playerFallDead);
    EXPECT_FLOAT_EQ(player->Health, 80);
    EXPECT_EQ(on<TestEnemy>("Bob").toldDead, 1);
    EXPECT_EQ(on<TestEnemy>("Buck").toldDead, 1);
    EXPECT_EQ(on<TestEnemy>("Hexala").toldDead, 0) << "no guests in this game";
    EXPECT_EQ(on<TestGameFlags>("GameController").inventoryChecks, 1);
    ASSERT_NE(scene->find("PlayerRagdoll(Clone)"), nullptr);
    EXPECT_EQ(on<TestCaughtScenes>("Player").followed, "FlashlightTarget");
    EXPECT_NEAR(glm::distance(scene->find("PlayerRagdoll(Clone)")->transform().position(),
                              object("playerRagdollSpawnPoint").transform().position()),
                0, 0.05f);
    // A caught player's flags are left for the death scene: no second ragdoll.
    player->playerCaught = true;
    player->fallDead = true;
    frames(1);
    int ragdolls = 0;
    for (const auto& o : scene->objects())
        ragdolls += o->name() == "PlayerRagdoll(Clone)";
    EXPECT_EQ(ragdolls, 1);
}

TEST_F(PlayerTest, DeadlyLandingWithGuestsTellsAllFourEnemies) {
    on<TestGameFlags>("GameController").haveGuest = true;
    frames(5);
    player->fallDead = true;
    frames(1);
    for (const char* enemy : {"Bob", "Buck", "Hexala", "Grandpa"})
        EXPECT_EQ(on<TestEnemy>(enemy).toldDead, 1) << enemy;
}

TEST_F(PlayerTest, HurtingFallKnocksDownAndGetsUpAfterTheClips) {
    frames(5);
    player->fallHurt = true;
    frames(1);
    EXPECT_TRUE(player->Falling);
    EXPECT_FLOAT_EQ(player->Health, 90);
    EXPECT_FLOAT_EQ(player->walkingSpeed, 0);
    EXPECT_FALSE(object("DifferentSpritesAndButtons").activeSelf());
    EXPECT_EQ(on<TestSoundBank>("soundEffects").last, "hurt");
    Animation& camera = on<Animation>("Main Camera");
    seconds(camera.length("PlayerFall") + camera.length("PlayerRise") + 0.1f);
    EXPECT_FALSE(player->Falling);
    EXPECT_FLOAT_EQ(player->walkingSpeed, 7.5f);
    EXPECT_TRUE(object("DifferentSpritesAndButtons").activeSelf());
    EXPECT_FALSE(on<TestCaughtScenes>("Player").playerFallDamageDead);
}

TEST_F(PlayerTest, HurtingFallThatEmptiesHealthStaysDown) {
    frames(5);
    player->Health = 5;
    player->fallHurt = true;
    frames(1);
    EXPECT_TRUE(on<TestCaughtScenes>("Player").playerFallDamageDead);
    EXPECT_EQ(on<TestEnemy>("Bob").toldDead, 1);
    seconds(6);
    EXPECT_TRUE(player->Falling) << "the player never gets up";
    EXPECT_FLOAT_EQ(player->Health, 0);
}

TEST_F(PlayerTest, RagdollPushFollowsTheDirectionAndFlags) {
    struct Case {
        bool addForce, torque;
        glm::vec3 direction;
        glm::vec3 dir;
        float force, spin;
    };
    // The spawn point faces +x: a unit axis is taken in the chest's frame.
    const Case cases[] = {
        {true, true, {0, 0, 0}, {1, 0, 0}, 10, 0},             // zero: forward, no spin
        {true, true, {0, 0, -1}, {-1, 0, 0}, 10, 2},           // back, local
        {true, false, {0, 0, -1}, {-1, 0, 0}, 10, 0},          // no torque asked
        {false, true, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, 0, 2}, // any other: world, no force
    };
    object("playerRagdollSpawnPoint")
        .transform()
        .setRotation(glm::angleAxis(glm::radians(90.0f), kUp));
    for (const Case& c : cases) {
        player->SpawnRagdoll(c.addForce, c.torque, c.direction);
        Object* ragdoll = nullptr;
        for (const auto& o : scene->objects())
            if (o->name() == "PlayerRagdoll(Clone)" && !o->isDestroyPending()) ragdoll = o.get();
        ASSERT_NE(ragdoll, nullptr);
        const auto* chest =
            ragdoll->transform().find("Pelvis/Chest")->object().get<TestRagdollPart>();
        const auto* head =
            ragdoll->transform().find("Pelvis/Chest/Head")->object().get<TestRagdollPart>();
        EXPECT_NEAR(glm::distance(chest->dir, c.dir), 0, 1e-5f) << c.direction.x << c.direction.z;
        EXPECT_FLOAT_EQ(chest->force, c.force);
        EXPECT_FLOAT_EQ(head->torque, c.spin);
        scene->destroy(*ragdoll);
        frames(1);
    }
    player->playerEscape = true;
    player->SpawnRagdoll(true, true, kForward);
    frames(1);
    EXPECT_EQ(scene->find("PlayerRagdoll(Clone)"), nullptr)
        << "an escaped player leaves no ragdoll";
}

TEST_F(PlayerTest, LifeLineBlinksThreeTimesOrStopsAtTheNextFullAlpha) {
    frames(2);
    Image& bar = *player->LifeLine;
    player->SubtractLifeline(-25);
    EXPECT_FLOAT_EQ(player->Health, 75);
    std::vector<float> alphas;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        alphas.push_back(bar.fadeAlpha());
    }
    int blinks = 0;
    for (std::size_t i = 1; i < alphas.size(); ++i)
        blinks += alphas[i - 1] == 1 && alphas[i] == 0;
    EXPECT_EQ(blinks + (alphas.front() == 0), 3);
    EXPECT_EQ(alphas.back(), 1);

    player->SubtractLifeline(-5);
    player->StopBlinkingLifeline();
    seconds(2);
    player->SubtractLifeline(-5);
    frames(1);
    EXPECT_EQ(bar.fadeAlpha(), 0) << "a stop request ends only the blink that sees it";
}

TEST_F(PlayerTest, EscapedPlayerStopsEverything) {
    frames(5);
    player->playerEscape = true;
    player->walkingSpeed = 7.5f;
    player->jumpVelocity = {1, 2, 3};
    frames(1);
    EXPECT_FLOAT_EQ(player->walkingSpeed, 0);
    EXPECT_EQ(player->jumpVelocity, glm::vec3(0));
}

TEST_F(PlayerTest, ChainedJumpsCarryMoreSpeed) {
    frames(5);
    player->walkingSpeed = 7.5f;
    std::vector<float> frictions;
    for (int jump = 0; jump < 4; ++jump) {
        player->Jump();
        frames(1);
        ASSERT_TRUE(player->jumping) << "jump " << jump;
        frictions.push_back(player->airFriction);
        while (!player->isGrounded)
            frames(1);
    }
    EXPECT_NEAR(frictions[0], 1.26f, 1e-4f);
    EXPECT_NEAR(frictions[3], 1.4f, 1e-4f) << "each jump within 0.2 s of landing raises it";
    seconds(0.3f);
    EXPECT_FALSE(player->doingMultipleJump);
    EXPECT_FLOAT_EQ(player->airFriction, 1.2f) << "a pause on the ground resets it";
}

TEST_F(PlayerTest, GravelUnderfootIsHeardUntilTheFloorIsReached) {
    frames(2);
    Footsteps& steps = on<Footsteps>("Main Camera");
    body->transform().setPosition(standingAt({-17, 0.02f, 0}));
    frames(3);
    EXPECT_TRUE(steps.walkGrus);
    body->transform().setPosition(standingAt({0, 0, 0}));
    frames(3);
    EXPECT_FALSE(steps.walkGrus);
}

} // namespace creak::test

namespace creak::test {

TEST_F(PlayerTest, LookFacesATargetOnTheLevelAndTiltsTowardIt) {
    frames(5);
    Object& target = scene->create("Enemy");
    // Up and to the right: 3 m east, 4 m above the pivot, no distance north.
    const glm::vec3 pivot = object("CameraPivot").transform().position();
    target.transform().setPosition(pivot + glm::vec3(3, 4, 0));
    for (int i = 0; i < 100; ++i) {
        player->Look(target, 5);
        frames(1);
    }
    const glm::vec3 forward = body->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f) << "turned east on the level";
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(player->xRotation, -60 * 0.8f, 0.05f) << "tilted up by the target's slope";
}

TEST_F(PlayerTest, KeyboardJumpIsRefusedWhileBusy) {
    struct Case {
        const char* state;
        bool jumps;
    };
    for (const Case c : {Case{"ready", true}, Case{"crouched", false}, Case{"menuEnabled", false},
                         Case{"playerCaught", false}, Case{"Falling", false}}) {
        const std::string state = c.state;
        frames(30);
        ASSERT_TRUE(player->isGrounded) << c.state;
        on<TestCrouchButton>("CrouchButton").PlayerHukarSig = state == "crouched";
        player->menuEnabled = state == "menuEnabled";
        player->playerCaught = state == "playerCaught";
        player->Falling = state == "Falling";
        engine.input().pressKey(Key::Space);
        frames(1);
        engine.input().releaseKey(Key::Space);
        EXPECT_EQ(player->jump, c.jumps) << c.state;
        frames(1);
        EXPECT_EQ(player->jumping, c.jumps) << c.state;
        player->jump = false;
        player->Falling = player->playerCaught = player->menuEnabled = false;
        on<TestCrouchButton>("CrouchButton").PlayerHukarSig = false;
    }
}

} // namespace creak::test
