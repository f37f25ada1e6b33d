/*
 * Drives the on-screen controls as a player would, by touches, keys, mouse motion and stick axes
 * fed to the engine's input, and checks what the pad, the look area and the buttons make of them.
 * Input takes effect only when a frame runs, so each step sets the input, runs a frame and then
 * reads the result. Positions are given as fractions of a control's pixel rectangle, which keeps
 * the cases independent of the screen size.
 */
#include "PlayerTestFixture.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <glm/geometric.hpp>

namespace creak::test {

namespace {

class PlayerTouchControlsTest : public PlayerTest {
  protected:
    PlayerTouchControlsTest() { frames(2); }
    Joystick& pad() { return *player->joystick; }
    FixedTouchField& lookArea() { return *player->_FixedTouchField; }
    // Turns a fraction of the pad into pixels: (0.5, 0.5) is its centre and (1, 0.5) the middle of
    // its right edge.
    glm::vec2 padPoint(float u, float v) {
        return object("WalkingPad").get<RectTransform>()->pixelRect().at(u, v);
    }
};

} // namespace

// The direction is the offset from the centre in half-widths, cut to length one. At u = 0.75 it is
// (0.75 - 0.5) x 2 = 0.5; the corner (1, 1) gives (1, 1), of length 1.414, which shrinks to
// (0.707, 0.707). The last case is only 0.000002 off centre, so it must still read as zero within
// the tolerance.
TEST_F(PlayerTouchControlsTest, AFingerOnThePadGivesADirectionOfAtMostOne) {
    struct Case {
        float u, v;
        glm::vec3 direction;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {{0.5f, 0.5f, {0, 0, 0}},     {1, 0.5f, {1, 0, 0}},
                          {0.75f, 0.5f, {0.5f, 0, 0}}, {1, 1, {d, d, 0}},
                          {0.5f, 0, {0, -1, 0}},       {0.5f, 0.6f, {0, 0.2f, 0}},
                          {0.500001f, 0.5f, {0, 0, 0}}};
    int finger = 0;
    for (const Case& c : cases) {
        // Each case uses a new finger id and starts away from its target, so the direction checked
        // comes from the move and not from the first touch.
        engine.input().touchBegin(++finger, padPoint(0.3f, 0.3f));
        frames(1);
        engine.input().touchMove(finger, padPoint(c.u, c.v));
        frames(1);
        EXPECT_NEAR(glm::distance(pad().InputDirection, c.direction), 0, 1e-4f)
            << c.u << " " << c.v;
        EXPECT_LE(glm::length(pad().InputDirection), 1.0001f);
        engine.input().touchEnd(finger);
        frames(1);
        EXPECT_EQ(pad().InputDirection, glm::vec3(0)) << "lifting the finger lets go";
        EXPECT_EQ(object("Knob").get<RectTransform>()->anchoredPosition, glm::vec2(0));
    }
}

TEST_F(PlayerTouchControlsTest, TheKnobFollowsTheFingerTowardAThirdOfThePadStretched) {
    engine.input().touchBegin(1, padPoint(1, 0.5f));
    // Knob target: 1 x 320 / 3 x 1.6 = 170.67 canvas units right; 20 x 0.02 = 0.4 of the way
    // per event.
    frames(1);
    EXPECT_NEAR(object("Knob").get<RectTransform>()->anchoredPosition.x, 170.667f * 0.4f, 0.01f);
    // The knob moves only on pointer events, so the finger wobbles by a ten-thousandth of the pad
    // to make one every frame. Each event leaves 0.6 of the gap; after 31 of them far less than
    // the tolerance remains.
    for (int i = 0; i < 30; ++i) {
        engine.input().touchMove(1, padPoint(1, 0.5f + (i % 2) * 1e-4f));
        frames(1);
    }
    EXPECT_NEAR(object("Knob").get<RectTransform>()->anchoredPosition.x, 170.667f, 0.05f);
}

// Two keys at once give a diagonal of length one, while a half-pushed stick keeps its 0.5, so only
// directions longer than one are shortened.
TEST_F(PlayerTouchControlsTest, KeysAndTheGamepadStickDriveThePadWhileNoFingerHoldsIt) {
    struct Case {
        std::vector<Key> keys;
        glm::vec2 stick;
        glm::vec3 direction;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {{{Key::W}, {0, 0}, {0, 1, 0}},
                          {{Key::S}, {0, 0}, {0, -1, 0}},
                          {{Key::A}, {0, 0}, {-1, 0, 0}},
                          {{Key::W, Key::D}, {0, 0}, {d, d, 0}},
                          {{Key::Up, Key::Left}, {0, 0}, {-d, d, 0}},
                          {{}, {0.5f, 0}, {0.5f, 0, 0}},
                          {{}, {0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        for (Key k : c.keys)
            engine.input().pressKey(k);
        // Both axes are written in every case, so no stick value carries over from the case
        // before.
        engine.input().setExternalAxis(Input::kHorizontal, c.stick.x);
        engine.input().setExternalAxis(Input::kVertical, c.stick.y);
        frames(1);
        EXPECT_NEAR(glm::distance(pad().InputDirection, c.direction), 0, 1e-5f) << c.keys.size();
        engine.input().releaseAll();
        frames(1);
    }
    // The key alone would give (0, 1, 0) and the finger alone (1, 0, 0), so the result shows which
    // one won and that they are not added.
    engine.input().pressKey(Key::W);
    engine.input().touchBegin(1, padPoint(1, 0.5f));
    frames(1);
    EXPECT_EQ(pad().InputDirection, glm::vec3(1, 0, 0)) << "a finger on the pad wins over the keys";
}

// Mouse motion counts only with the right button held or the pointer locked. The stick counts in
// every case, at 10 pixels a frame per unit, and adds to the mouse: (12, -5) plus (0, -1) x 10
// gives (12, -15).
TEST_F(PlayerTouchControlsTest, MouseDragsTheLookAreaOnlyWhenMeantToAndTheStickAlways) {
    struct Case {
        const char* how;
        bool rightButton, locked;
        glm::vec2 stick;
        glm::vec2 drag;
    };
    const Case cases[] = {{"plain motion", false, false, {0, 0}, {0, 0}},
                          {"right button", true, false, {0, 0}, {12, -5}},
                          {"locked pointer", false, true, {0, 0}, {12, -5}},
                          {"right stick", false, false, {2, 0}, {20, 0}},
                          {"both", true, false, {0, -1}, {12, -15}}};
    for (const Case& c : cases) {
        screenOf(engine).cursorLocked = c.locked;
        if (c.rightButton) engine.input().pressMouse(1);
        engine.input().setExternalAxis(Input::kMouseX, c.stick.x);
        engine.input().setExternalAxis(Input::kMouseY, c.stick.y);
        engine.input().mouseMotion({12, -5});
        frames(1);
        EXPECT_NEAR(glm::distance(lookArea().TouchDist, c.drag), 0, 1e-4f) << c.how;
        engine.input().releaseAll();
        frames(1);
    }
}

TEST_F(PlayerTouchControlsTest, AFingerDragsTheLookAreaAndAStaleOneFallsBackToTheMouse) {
    const ScreenRect area = *object("LookArea").get<RectTransform>()->screenRect();
    engine.input().touchBegin(4, area.at(0.5f, 0.5f));
    frames(1);
    EXPECT_TRUE(lookArea().Pressed);
    engine.input().touchMove(4, area.at(0.5f, 0.5f) + glm::vec2(30, -8));
    frames(1);
    EXPECT_EQ(lookArea().TouchDist, glm::vec2(30, -8));
    // The drag is the movement since the last frame, so a finger held still must bring it back to
    // zero.
    frames(1);
    EXPECT_EQ(lookArea().TouchDist, glm::vec2(0));

    // The finger vanished without a pointer-up: the mouse stands in for it.
    lookArea().PointerId = 99;
    lookArea().PointerOld = {100, 100};
    engine.input().mouseMove({110, 104});
    frames(1);
    EXPECT_EQ(lookArea().TouchDist, glm::vec2(10, 4));
    // Lifting the real finger must still release the area, although its stored id no longer
    // matches.
    engine.input().touchEnd(4);
    frames(1);
    EXPECT_FALSE(lookArea().Pressed);
}

TEST_F(PlayerTouchControlsTest, OnScreenButtonsJumpAndCrouch) {
    // Press and release get a frame each, so the button sees the finger down before it goes up.
    const auto tap = [&](const char* name, int finger) {
        engine.input().touchBegin(finger,
                                  object(name).get<RectTransform>()->pixelRect().at(0.5f, 0.5f));
        frames(1);
        engine.input().touchEnd(finger);
        frames(1);
    };
    tap("JumpButton", 1);
    frames(1);
    EXPECT_TRUE(player->jumping);
    // The crouch is tapped only after landing, so the jump cannot influence it.
    while (!player->isGrounded)
        frames(1);
    tap("CrouchButton", 2);
    EXPECT_TRUE(on<TestCrouchButton>("CrouchButton").PlayerHukarSig);
    EXPECT_TRUE(player->crouchAnimPlay);
    frames(2);
    EXPECT_FALSE(object("JumpButton").get<Selectable>()->interactable)
        << "no jumping while crouched";
    seconds(0.2f);
    EXPECT_FALSE(player->crouchAnimPlay);
}

TEST_F(PlayerTouchControlsTest, ButtonsAreAtLeastNineMillimetresOnAFourHundredDpiPhone) {
    // A 2400 x 1080 landscape phone at 400 dpi: 9 mm is 142 pixels.
    engine.input().setScreenSize({2400, 1080});
    frames(1);
    for (const char* name : {"WalkingPad", "JumpButton", "CrouchButton"}) {
        const ScreenRect r = object(name).get<RectTransform>()->pixelRect();
        EXPECT_GE(std::min(r.max.x - r.min.x, r.max.y - r.min.y), 142) << name;
        EXPECT_GE(r.min.x, 0) << name;
        EXPECT_LE(r.max.x, 2400) << name;
        EXPECT_GE(r.min.y, 0) << name;
    }
    const ScreenRect pad = object("WalkingPad").get<RectTransform>()->pixelRect();
    EXPECT_LT(pad.max.x, 1200) << "the pad sits in the left half";
    const ScreenRect look = object("LookArea").get<RectTransform>()->pixelRect();
    EXPECT_EQ(look.min.x, 1200);
    EXPECT_EQ(look.max.x, 2400);
}

} // namespace creak::test
