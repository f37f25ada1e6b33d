/*
 * Follows touches and mouse presses from the engine's input to the elements they land on. The
 * tests feed input, run a frame to have it delivered, and compare the order of calls that a
 * PointerLog wrote down. Canvas order, sibling order and raycast flags decide what is hit. Once
 * pressed, an element keeps that pointer until it is lifted, and a click follows the up only if
 * the lift is over that element and was not a cancel.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace creak::test {
namespace {

class UiPointers : public UiFixture {
  protected:
    // An image that logs its pointer events, at `min` with `size` (canvas units).
    PointerLog& target(const std::string& name, glm::vec2 min, glm::vec2 size,
                       Object* parent = nullptr) {
        Object& o = box(name, min, size, parent);
        // hitGraphic looks for graphics, so the object needs an image to be found.
        o.add<Image>();
        return *o.add<PointerLog>();
    }
    UiSystem& ui() { return scene->service<UiSystem>(); }
};

TEST_F(UiPointers, TheTopmostRaycastTargetIsHit) {
    Object& below = box("Below", {0, 0}, {200, 200});
    below.add<Image>();
    Object& above = box("Above", {100, 100}, {200, 200});
    Image* aboveImage = above.add<Image>();
    Object& label = box("Label", {0, 0}, {50, 50}, &above);
    Text* text = label.add<Text>();
    // The label covers (100, 100) to (150, 150) on top of Above's image. With the flag off, a
    // point at (110, 110) has to fall through to that image.
    text->raycastTarget = false;

    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec2 point;
        Object* expected;
    };
    // The cases run in order and their changes add up. The last two therefore first undo the
    // change before theirs; otherwise the disabled image would still be skipped for its flag, and
    // the case would show nothing.
    const Case cases[] = {
        {"overlap: the later sibling", [] {}, {150, 150}, &above},
        {"only under the first", [] {}, {50, 50}, &below},
        {"a label that is not a target lets the pointer through", [] {}, {110, 110}, &above},
        {"nothing there", [] {}, {900, 600}, nullptr},
        {"a graphic that ignores pointers",
         [&] { aboveImage->raycastTarget = false; },
         {150, 150},
         &below},
        {"a disabled graphic",
         [&] {
             aboveImage->raycastTarget = true;
             aboveImage->setEnabled(false);
         },
         {150, 150},
         &below},
        {"an inactive object",
         [&] {
             aboveImage->setEnabled(true);
             above.setActive(false);
         },
         {150, 150},
         &below},
    };
    for (const Case& c : cases) {
        c.change();
        Graphic* hit = ui().hitGraphic(c.point);
        EXPECT_EQ(hit ? &hit->object() : nullptr, c.expected) << c.what;
    }
}

TEST_F(UiPointers, ALaterCanvasIsAboveAndSortingOrderOverridesIt) {
    Object& first = box("First", {0, 0}, {100, 100});
    first.add<Image>();
    Object& overlayRoot = scene->create("Overlay");
    Canvas* overlay = overlayRoot.add<Canvas>();
    Object& second = scene->create("Second", &overlayRoot.transform());
    second.add<RectTransform>()->sizeDelta = {100, 100};
    second.get<RectTransform>()->setAnchors({0, 0}, {0, 0});
    second.get<RectTransform>()->pivot = {0, 0};
    second.add<Image>();
    // Both images cover (50, 50). The later canvas wins until its order drops below that of the
    // fixture's canvas.
    EXPECT_EQ(&ui().hitGraphic({50, 50})->object(), &second);
    overlay->sortingOrder = -1;
    EXPECT_EQ(&ui().hitGraphic({50, 50})->object(), &first);
}

TEST_F(UiPointers, ATapIsDownUpAndClickWithItsIdAndPositions) {
    PointerLog& log = target("Button", {100, 100}, {100, 100});
    engine.input().touchBegin(7, {120, 130});
    frame();
    engine.input().touchMove(7, {125, 140});
    frame();
    engine.input().touchEnd(7);
    frame();
    // Moving from (120, 130) to (125, 140) gives one drag with delta (5, 10). The click reports
    // the last position and still carries the press position, so the two can be told apart.
    ASSERT_EQ(log.kinds(), (std::vector<std::string>{"down", "drag", "up", "click"}));
    EXPECT_EQ(log.entries[0].event.pointerId, 7);
    EXPECT_EQ(log.entries[1].event.delta, glm::vec2(5, 10));
    EXPECT_EQ(log.entries[3].event.position, glm::vec2(125, 140));
    EXPECT_EQ(log.entries[3].event.pressPosition, glm::vec2(120, 130));
}

TEST_F(UiPointers, TwoTouchesAtOnceDriveTwoElements) {
    PointerLog& pad = target("Pad", {0, 0}, {640, 720});
    PointerLog& look = target("Look", {640, 0}, {640, 720});
    engine.input().touchBegin(0, {100, 100});
    engine.input().touchBegin(1, {900, 300});
    frame();
    engine.input().touchMove(0, {130, 100});
    engine.input().touchMove(1, {880, 320});
    frame();
    // Finger 1 lifts in the same frame in which finger 0 moves on, and neither may disturb the
    // other. Pad gets no up, as finger 0 is still down when the test ends.
    engine.input().touchEnd(1);
    engine.input().touchMove(0, {150, 90});
    frame();

    ASSERT_EQ(pad.kinds(), (std::vector<std::string>{"down", "drag", "drag"}));
    for (const auto& e : pad.entries)
        EXPECT_EQ(e.event.pointerId, 0);
    // The delta counts from the previous frame, not from the press: 150 - 130 and 90 - 100.
    EXPECT_EQ(pad.entries[2].event.delta, glm::vec2(20, -10));
    ASSERT_EQ(look.kinds(), (std::vector<std::string>{"down", "drag", "up", "click"}));
    for (const auto& e : look.entries)
        EXPECT_EQ(e.event.pointerId, 1);
    EXPECT_EQ(look.entries[1].event.delta, glm::vec2(-20, 20));
}

TEST_F(UiPointers, ADragStaysWithTheElementThatGotTheDown) {
    PointerLog& pad = target("Pad", {0, 0}, {200, 200});
    PointerLog& other = target("Other", {400, 0}, {200, 200});
    struct Case {
        const char* what;
        glm::vec2 release;
        std::vector<std::string> padEvents;
    };
    // In the first case the last move goes nowhere, so there is no second drag. In the second, the
    // move and the lift fall into one frame, and the drag still has to come before the up.
    const Case cases[] = {
        {"lifted outside: no click", {500, 100}, {"down", "drag", "up"}},
        {"back inside before lifting: a click", {50, 50}, {"down", "drag", "drag", "up", "click"}},
    };
    for (const Case& c : cases) {
        pad.entries.clear();
        engine.input().touchBegin(3, {100, 100});
        frame();
        engine.input().touchMove(3, {500, 100}); // over the other element
        frame();
        engine.input().touchMove(3, c.release);
        engine.input().touchEnd(3);
        frame();
        EXPECT_EQ(pad.kinds(), c.padEvents) << c.what;
        EXPECT_EQ(pad.entries[1].event.position, glm::vec2(500, 100)) << c.what;
        EXPECT_TRUE(other.entries.empty()) << c.what;
    }
}

TEST_F(UiPointers, TheMouseIsPointerMinusOneWhileNoTouchIsDown) {
    PointerLog& log = target("Area", {0, 0}, {400, 400});
    engine.input().mouseMove({50, 60});
    engine.input().pressMouse(0);
    frame();
    engine.input().mouseMove({70, 60});
    frame();
    engine.input().releaseMouse(0);
    frame();
    ASSERT_EQ(log.kinds(), (std::vector<std::string>{"down", "drag", "up", "click"}));
    for (const auto& e : log.entries)
        EXPECT_EQ(e.event.pointerId, -1);

    // With a finger down the mouse is not a pointer of its own.
    log.entries.clear();
    // Both go down before the same frame, yet just the touch may arrive.
    engine.input().touchBegin(0, {10, 10});
    engine.input().pressMouse(0);
    frame();
    ASSERT_EQ(log.kinds(), (std::vector<std::string>{"down"}));
    EXPECT_EQ(log.entries[0].event.pointerId, 0);
}

TEST_F(UiPointers, ACancelledOrLostTouchIsLiftedWithoutAClick) {
    PointerLog& log = target("Area", {0, 0}, {400, 400});
    engine.input().touchBegin(0, {10, 10});
    frame();
    engine.input().touchEnd(0, true);
    frame();
    EXPECT_EQ(log.kinds(), (std::vector<std::string>{"down", "up"}));

    log.entries.clear();
    engine.input().touchBegin(1, {10, 10});
    frame();
    // The touch is lost without an end call of its own. The second frame shows that the up is not
    // delivered again.
    engine.input().releaseAll();
    frame();
    frame();
    EXPECT_EQ(log.kinds(), (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiPointers, ATapBetweenTwoFramesStillClicks) {
    PointerLog& log = target("Area", {0, 0}, {400, 400});
    // Begin and end both come before the frame, when the finger is already gone. Looking at the
    // touch's final state alone would miss the tap, so the frame has to deliver both steps in
    // order.
    engine.input().touchBegin(0, {10, 10});
    engine.input().touchEnd(0);
    frame();
    EXPECT_EQ(log.kinds(), (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UiPointers, APressOnALabelReachesItsButton) {
    Object& buttonObject = box("Button", {100, 100}, {200, 60});
    buttonObject.add<Image>();
    auto* button = buttonObject.add<Button>();
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    // The label is stretched over the whole button and takes the hit itself. pointerTarget then
    // has to climb from it to the button, or presses on the caption would do nothing.
    Object& label = element("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &buttonObject);
    label.add<Text>()->text = "Play";

    EXPECT_EQ(&ui().hitGraphic({200, 130})->object(), &label);
    EXPECT_EQ(ui().pointerTarget({200, 130}), &buttonObject);
    engine.input().touchBegin(0, {200, 130});
    frame();
    engine.input().touchEnd(0);
    frame();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace creak::test
