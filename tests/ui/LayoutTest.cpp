/*
 * Checks how anchors, pivots and canvas scale turn into pixel rectangles. The tests place elements
 * with the fixture's helpers and read the rectangles back without running a frame, so layout has
 * to answer from the current screen size and hierarchy. Expected corners are worked out by hand,
 * with y running up from the bottom left.
 */
#include "UiFixture.h"
#include "platform/ui/Image.h"

namespace creak::test {
namespace {

class UiLayout : public UiFixture {};

// The match blends the two ratios to the reference as powers, not as a plain average. 2560x1080 is
// 2 times as wide and 1.5 times as high, so match 0 gives 2, match 1 gives 1.5 and 0.5 gives
// sqrt(2 * 1.5). A 0x0 screen gives 1, not a scale of 0.
TEST(UiCanvasScale, FollowsTheMatchBetweenWidthAndHeight) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 1, 1},       {{2560, 1080}, 1, 1.5f},
        {{2560, 1080}, 0, 2},      {{2560, 1080}, 0.5f, std::sqrt(3.0f)},
        {{640, 480}, 1, 2.0f / 3}, {{0, 0}, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiLayout, AnchoredRectsLandWhereTheirAnchorsSayAtEveryScreenSize) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 min720, max720;   // pixels at 1280x720
        glm::vec2 min1080, max1080; // pixels at 2560x1080 (scale 1.5)
    };
    // The position goes from the anchor to the pivot. Top right at scale 1.5: the right edge is
    // 2560 - 10 * 1.5 = 2545 and the left one 2545 - 100 * 1.5 = 2395. Where the anchors span the
    // parent, size is added to that span, so -20 leaves a margin of 10 on both sides.
    const Case cases[] = {
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1170, 660},
         {1270, 710},
         {2395, 990},
         {2545, 1065}},
        {"bottom left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {64, 64},
         {20, 30},
         {84, 94},
         {30, 45},
         {126, 141}},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540, 310},
         {740, 410},
         {1130, 465},
         {1430, 615}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10},
         {1270, 710},
         {15, 15},
         {2545, 1065}},
        {"bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 40},
         {0, 5},
         {1280, 45},
         {0, 7.5f},
         {2560, 67.5f}},
    };
    for (const Case& c : cases) {
        Object& o = element(c.name, c.anchorMin, c.anchorMax, c.position, c.size, nullptr, c.pivot);
        const auto* rt = o.get<RectTransform>();
        SCOPED_TRACE(c.name);
        setScreen(1280, 720);
        expectRect(*rt->screenRect(), c.min720, c.max720);
        setScreen(2560, 1080);
        expectRect(*rt->screenRect(), c.min1080, c.max1080);
    }
}

TEST_F(UiLayout, ChildrenAreLaidOutInsideTheirParent) {
    Object& panel = box("Panel", {100, 100}, {400, 200});
    Object& right = element("RightHalf", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, &panel);
    Object& plain =
        scene->create("Group", &right.transform()); // no RectTransform: takes its parent's
    // The group passes on RightHalf's rectangle, whose centre is (400, 200). The offset puts the
    // pivot at (410, 180), and half of 20 either way gives the corners.
    Object& knob = element("Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {20, 20}, &plain);
    expectRect(right.get<RectTransform>()->pixelRect(), {300, 100}, {500, 300});
    expectRect(knob.get<RectTransform>()->pixelRect(), {400, 170}, {420, 190});
    // The pointer at the knob's pivot is at its local origin.
    const glm::vec2 local = knob.get<RectTransform>()->screenToLocal({415, 185});
    EXPECT_NEAR(local.x, 5, 1e-4f);
    EXPECT_NEAR(local.y, 5, 1e-4f);
}

TEST_F(UiLayout, HiddenElementsHaveNoScreenRect) {
    Object& panel = box("Panel", {0, 0}, {100, 100});
    Object& child = box("Child", {0, 0}, {10, 10}, &panel);
    auto* image = child.add<Image>();
    ASSERT_TRUE(image->screenRect());
    // Disabling hides just the image, while the inactive panel also takes away the child's
    // rectangle.
    image->setEnabled(false);
    EXPECT_FALSE(image->screenRect());
    EXPECT_TRUE(child.get<RectTransform>()->screenRect());
    panel.setActive(false);
    EXPECT_FALSE(child.get<RectTransform>()->screenRect());
}

} // namespace
} // namespace creak::test
