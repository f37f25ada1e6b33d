/*
 * Steps the engine in fixed frames and checks how cross fades move the weights of the clips on one
 * Animation. Clips that hold the body at a constant x make the pose itself a measure of the
 * weights, while timeline clips show in x whether a fade or a repeated play kept a clip's time. A
 * fade request takes effect over the frames that follow it, so the tests ask first, step, then
 * read the weights, the playing flags and x.
 */
#include "anim/AnimFixture.h"
#include "platform/core/MathUtil.h"

#include <cmath>

namespace creak::test {
namespace {

class AnimationBlendTest : public AnimFixture {
  protected:
    // Skips clips that no longer play, so the sum covers just what contributes to the pose. The
    // playing check comes before the state pointer is used.
    float playingWeight(Animation& a, std::initializer_list<const char*> names) {
        float sum = 0;
        for (const char* n : names)
            if (a.isPlaying(n)) sum += a.state(n)->weight();
        return sum;
    }
};

TEST_F(AnimationBlendTest, CrossFadeWeightsSumToOneAndReachTheTargetAtTheDuration) {
    Animation& a = animate({holdAt("idle", 0), holdAt("Walk", 10)});
    a.play("idle");
    frames(2, 0.05f);
    ASSERT_TRUE(a.crossFade("Walk", 0.3f));
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        frames(1, 0.05f);
        // Weight grows linearly with time: frame 3 is 0.15 s into 0.3 s, so Walk is at 0.5 and x
        // at 5. The cap keeps rounding on frame 6 from expecting more than 1.
        const float expected = std::min(1.f, frame * 0.05f / 0.3f);
        EXPECT_NEAR(a.state("Walk")->weight(), expected, 1e-5);
        EXPECT_NEAR(playingWeight(a, {"idle", "Walk"}), 1, 1e-5);
        EXPECT_NEAR(x(), 10 * expected, 1e-4); // the pose is the weighted blend
    }
    EXPECT_FLOAT_EQ(a.state("Walk")->weight(), 1);
    EXPECT_FALSE(a.isPlaying("idle"));
    EXPECT_TRUE(a.isPlaying("Walk"));
}

TEST_F(AnimationBlendTest, ACrossFadeAskedForEveryFrameStillEndsAtItsDuration) {
    Animation& a = animate({holdAt("idle", 0), holdAt("Walk", 10)});
    a.play("idle");
    frames(1, 0.05f);
    for (int frame = 1; frame <= 6; ++frame) {
        // Repeating the request must leave the running fade alone. If each call began a new 0.3 s
        // fade from the present weights, Walk would creep up and still be short of 1 after six
        // frames.
        a.crossFade("Walk", 0.3f);
        frames(1, 0.05f);
        EXPECT_NEAR(a.state("Walk")->weight(), std::min(1.f, frame * 0.05f / 0.3f), 1e-5);
    }
    EXPECT_FALSE(a.isPlaying("idle"));
    EXPECT_NEAR(x(), 10, 1e-4);
}

TEST_F(AnimationBlendTest, ACrossFadeInterruptedByAnotherKeepsTheSum) {
    Animation& a = animate({holdAt("idle", 0), holdAt("Walk", 10), holdAt("Look", 20)});
    a.play("idle");
    a.crossFade("Walk", 0.4f);
    frames(2, 0.1f); // idle 0.5, Walk 0.5
    a.crossFade("Look", 0.2f);
    frames(1, 0.1f); // half way: everything at half its weight, Look at 0.5
    EXPECT_NEAR(a.state("idle")->weight(), 0.25f, 1e-5);
    EXPECT_NEAR(a.state("Walk")->weight(), 0.25f, 1e-5);
    EXPECT_NEAR(a.state("Look")->weight(), 0.5f, 1e-5);
    EXPECT_NEAR(playingWeight(a, {"idle", "Walk", "Look"}), 1, 1e-5);
    // 0.25 of 0, 0.25 of 10 and 0.5 of 20 add up to 12.5.
    EXPECT_NEAR(x(), 12.5f, 1e-4);
    frames(1, 0.1f);
    EXPECT_TRUE(a.isPlaying("Look"));
    EXPECT_FALSE(a.isPlaying("idle") || a.isPlaying("Walk"));
    EXPECT_NEAR(x(), 20, 1e-4);
}

TEST_F(AnimationBlendTest, CrossFadeBackToAFadingClipKeepsItsTime) {
    Animation& a = animate({timeline("Walk", 4, WrapMode::Loop), holdAt("idle", 0)});
    a.play("Walk");
    frames(4, 0.25f); // Walk at 1 s
    a.crossFade("idle", 1);
    frames(2, 0.25f); // Walk at 1.5 s, fading out
    a.crossFade("Walk", 0.5f);
    // Read before another frame runs, so this shows that the fade request itself does not rewind a
    // clip that is still fading out.
    EXPECT_FLOAT_EQ(a.state("Walk")->time(), 1.5f);
    frames(2, 0.25f);
    EXPECT_FALSE(a.isPlaying("idle"));
    // 1.5 s plus two frames of 0.25 s; a restarted Walk would give 0.5.
    EXPECT_FLOAT_EQ(x(), 2);
}

TEST_F(AnimationBlendTest, CrossFadeFromNothingPlaysAtOnce) {
    Animation& a = animate({holdAt("idle", 3)});
    ASSERT_TRUE(a.crossFade("idle"));
    // With nothing to fade from, the weight is full before the first frame.
    EXPECT_FLOAT_EQ(a.state("idle")->weight(), 1);
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(x(), 3);
    // Fading to the clip already playing alone changes nothing.
    a.crossFade("idle");
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(a.state("idle")->weight(), 1);
    EXPECT_TRUE(a.isPlaying("idle"));
}

TEST_F(AnimationBlendTest, PlayEndsAFadeAtFullWeight) {
    Animation& a = animate({holdAt("idle", 0), timeline("Hit", 1, WrapMode::Once)});
    a.play("idle");
    a.crossFade("Hit", 1);
    frames(2, 0.25f);
    // Hit is 0.5 s in and half faded here. Play drops idle and fills the weight but keeps the
    // time, hence 0.75 after one more frame and not 0.25.
    a.play("Hit");
    EXPECT_FALSE(a.isPlaying("idle"));
    EXPECT_FLOAT_EQ(a.state("Hit")->weight(), 1);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 0.75f);
}

TEST_F(AnimationBlendTest, PlayingAPlayingClipEveryFrameLetsItRun) {
    Animation& a = animate({timeline("HouseDoorLocked", 1, WrapMode::Once)});
    for (int frame = 0; frame < 3; ++frame) {
        a.play("HouseDoorLocked");
        frames(1, 0.25f);
    }
    // Three frames of 0.25 s add up, so play on a running clip does not rewind it.
    EXPECT_FLOAT_EQ(x(), 0.75f);
    frames(1, 0.25f); // it ends; asked again, it starts over
    a.play("HouseDoorLocked");
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 0.25f);
}

TEST_F(AnimationBlendTest, ACurveOnlyOneClipHasBlendsFromThePresentPose) {
    // "Wave" moves the hand, "idle" does not: while fading in, the hand moves in steps
    // from where it is, never jumping to the clip's pose.
    AnimationClip wave;
    wave.name = "Wave";
    wave.length = 1;
    wave.wrapMode = WrapMode::Loop;
    wave.curves.emplace_back(CurveTarget{"Arm/Hand", CurveProperty::Position}, 3);
    // Both keys hold 8, so a jump to the clip's pose would give 8 on the first frame and fail the
    // rising check on the second.
    wave.curves.back().key(0, {0, 8, 0}).key(1, {0, 8, 0});
    wave.curves.emplace_back(CurveTarget{"Arm", CurveProperty::Rotation}, 3);
    wave.curves.back().key(0, {0, 90, 0}).key(1, {0, 90, 0});
    Animation& a = animate({holdAt("idle", 0), wave});
    a.play("idle");
    frames(1, 0.1f);
    a.crossFade("Wave", 0.4f);
    float last = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        frames(1, 0.1f);
        const float y = hand->transform().localPosition().y;
        EXPECT_GT(y, last);
        last = y;
    }
    EXPECT_NEAR(last, 8, 1e-4);
    // A quaternion and its negative are the same rotation, so the dot product is compared without
    // its sign.
    EXPECT_NEAR(std::abs(glm::dot(arm->transform().localRotation(), eulerToQuat({0, 90, 0}))), 1,
                1e-5);
}

} // namespace
} // namespace creak::test
