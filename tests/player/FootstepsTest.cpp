#include "player/Footsteps.h"

#include "PlayerTestFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/core/MathUtil.h"

namespace creak::test {

namespace {

class PlayerFootstepsTest : public PlayerTest {
  protected:
    PlayerFootstepsTest() { frames(3); }
    Footsteps& steps() { return on<Footsteps>("Main Camera"); }
    Animation& headBob() { return on<Animation>("headBob"); }
};

} // namespace

TEST_F(PlayerFootstepsTest, HeadBobFollowsTheHealth) {
    struct Case {
        float health;
        const char* clip;
    };
    const Case cases[] = {{100, Footsteps::kHeadBob},
                          {99.9f, Footsteps::kHeadBobInjured},
                          {50.1f, Footsteps::kHeadBobInjured},
                          {50, Footsteps::kHeadBobBadlyInjured},
                          {5, Footsteps::kHeadBobBadlyInjured}};
    for (const Case& c : cases) {
        player->Health = c.health;
        engine.input().pressKey(Key::W);
        frames(3);
        EXPECT_TRUE(headBob().isPlaying(c.clip)) << c.health;
        EXPECT_FLOAT_EQ(headBob().state(c.clip)->speed, 1) << c.health;
        engine.input().releaseKey(Key::W);
        frames(3);
        EXPECT_FALSE(headBob().isPlaying(c.clip)) << c.health;
    }
}

TEST_F(PlayerFootstepsTest, PaceFollowsThePadAndSlowsWhileCrouching) {
    // Sideways input is capped at 0.9 and sets the pace.
    engine.input().pressKey(Key::D);
    frames(3);
    EXPECT_FLOAT_EQ(headBob().state(Footsteps::kHeadBob)->speed, 0.9f);
    steps().playerCrouching = true;
    frames(1);
    EXPECT_FLOAT_EQ(headBob().state(Footsteps::kHeadBob)->speed, 0.9f * 0.6f);
}

TEST_F(PlayerFootstepsTest, StandingStillReturnsTheHeadToRestThenBreathes) {
    Transform& bob = object("headBob").transform();
    headBob().stop();
    bob.setLocalRotation(glm::angleAxis(glm::radians(10.0f), kForward));
    frames(1);
    EXPECT_FALSE(headBob().isPlaying(Footsteps::kIdle));
    EXPECT_LT(glm::degrees(glm::angle(bob.localRotation())), 10);
    seconds(4);
    EXPECT_TRUE(headBob().isPlaying(Footsteps::kIdle));
    steps().stopIdle = true;
    headBob().stop();
    frames(2);
    EXPECT_FALSE(headBob().isPlaying(Footsteps::kIdle)) << "knocked down: no idle";
}

TEST_F(PlayerFootstepsTest, EachFootfallSoundsOfTheGroundUnderfoot) {
    struct Case {
        bool water, gravel, nightmare, walking;
        const char* sound; // empty: silence
    };
    const Case cases[] = {{true, true, true, true, "footstep_water"},
                          {false, true, true, true, "footstep_gravel"},
                          {false, false, true, true, "footstep_sticky"},
                          {false, false, false, true, "footstep_concrete"},
                          {false, false, false, false, ""}};
    auto& audio = dynamic_cast<NullAudioBackend&>(AudioService::backend(engine));
    for (const Case& c : cases) {
        steps().walkWater = c.water;
        steps().walkGrus = c.gravel;
        steps().nightmare = c.nightmare;
        steps().isWalking = c.walking;
        const std::size_t before = audio.voices().size();
        steps().step();
        if (!*c.sound) {
            EXPECT_EQ(audio.voices().size(), before);
            continue;
        }
        ASSERT_FALSE(audio.voices().empty());
        const std::string& played = audio.voices().rbegin()->second.clip->name();
        EXPECT_NE(played.find(c.sound), std::string::npos) << played;
    }
}

TEST_F(PlayerFootstepsTest, DeadPlayerWalksNoMore) {
    steps().playerDie = true;
    engine.input().pressKey(Key::W);
    frames(3);
    EXPECT_FALSE(headBob().isPlaying(Footsteps::kHeadBob));
}

} // namespace creak::test
