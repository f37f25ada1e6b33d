/*
 * Feeds key, mouse and touch events into an Input by hand and reads back what a game would see.
 * endFrame() marks the frame border: it ends the "pressed this frame" state, clears mouse movement
 * and moves touches on to their next phase.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace creak;

TEST(Input, KeysArePressedForOneFrameAndHeldUntilReleased) {
    Input in;
    in.pressKey(Key::E);
    EXPECT_TRUE(in.keyDown("e"));
    EXPECT_TRUE(in.key(Key::E));
    in.endFrame();
    in.pressKey(Key::E); // a repeat while held is no new press
    EXPECT_FALSE(in.keyDown(Key::E));
    EXPECT_TRUE(in.key("e"));
    in.releaseKey(Key::E);
    EXPECT_TRUE(in.keyUp("e"));
    EXPECT_FALSE(in.key("e"));
    EXPECT_FALSE(in.key("no such key"));
    for (const char* name : {"c", "space", "escape", "1", "2", "f4", "left shift"})
        EXPECT_TRUE(keyFromName(name)) << name;
}

TEST(Input, AxesFromKeysAndMouse) {
    Input in;
    in.pressKey(Key::W);
    in.pressKey(Key::Left);
    in.mouseMove({100, 100});
    // Closes the frame of the first mouse position, so that only the step from (100, 100) to (110,
    // 95) counts below. An axis gets a tenth of it: 10 gives 1.0, and -5 gives -0.5.
    in.endFrame();
    in.mouseMove({110, 95});
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -0.5f);
    in.setExternalAxis("Horizontal", -0.5f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -1) << "clamped";
    in.endFrame();
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);
}

TEST(Input, TouchesMoveThroughTheirPhases) {
    Input in;
    in.touchBegin(3, {10, 20});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.endFrame();
    EXPECT_EQ(in.touch(3)->phase, TouchPhase::Stationary);
    in.touchMove(3, {15, 20});
    EXPECT_EQ(in.touch(3)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(in.touch(3)->deltaPosition.x, 5);
    in.touchEnd(3);
    EXPECT_EQ(in.touch(3)->phase, TouchPhase::Ended);
    // An ended touch can still be read during the frame in which it ended, and is dropped here.
    in.endFrame();
    EXPECT_EQ(in.touchCount(), 0);
}
