/*
 * Drives buttons, toggles and sliders by taps through the engine's input, by direct calls, and by
 * fields set by name through reflection. widget puts a control on an image, tap presses and lifts
 * it over two frames, and set writes a field from a generic value. The tests then compare the
 * control's state with the callbacks it made; disabled controls and unchanged values must make
 * none.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace creak::test {
namespace {

// What a scene's button calls by name.
class MenuStub : public Component {
  public:
    int quits = 0;
    std::vector<bool> extras;
    void quit() { ++quits; }
    void extra(bool back) { extras.push_back(back); }
};
// Registered at program start, before the tests run. Buttons look operations up by the names given
// here, not by the C++ ones.
const auto reflectMenuStub =
    Type<MenuStub>("MenuStub").op("Quit", &MenuStub::quit).op("Extra", &MenuStub::extra);

class UiWidgets : public UiFixture {
  protected:
    template <class W>
    W& widget(const std::string& name, glm::vec2 min, glm::vec2 size, Object* parent = nullptr) {
        Object& o = box(name, min, size, parent);
        // The image is needed for a tap to hit. The tint test also expects a button to have it as
        // its targetGraphic without being told.
        o.add<Image>();
        return *o.add<W>();
    }
    void tap(glm::vec2 at) {
        engine.input().touchBegin(0, at);
        frame();
        engine.input().touchEnd(0);
        frame();
    }
    // The asserts leave just this helper; the test itself goes on after a failed set.
    void set(Component& c, const char* field, const Value& v) {
        const FieldInfo* f = reflect::findField(reflect::typeOf(c), field);
        ASSERT_TRUE(f) << field;
        ASSERT_TRUE(f->set(c, v)) << field;
    }
};

TEST_F(UiWidgets, AButtonCallsItsOperationsByNameOnlyWhileInteractable) {
    Button& button = widget<Button>("Button", {100, 100}, {100, 50});
    // The three lists below belong together by index: entry 0 calls Quit and entry 1 calls Extra,
    // with the text "true" turned into a bool.
    MenuStub* menu = scene->create("Menu").add<MenuStub>();
    set(button, "onClickTargets", ValueList{Ref<Component>(menu), Ref<Component>(menu)});
    set(button, "onClickOperations", ValueList{"Quit", "Extra"});
    set(button, "onClickArguments", ValueList{"", "true"});
    int callbacks = 0;
    button.onClick.add([&] { ++callbacks; });

    tap({150, 120});
    EXPECT_EQ(menu->quits, 1);
    EXPECT_EQ(menu->extras, std::vector<bool>{true});
    EXPECT_EQ(callbacks, 1);

    set(button, "interactable", false);
    tap({150, 120});
    // A direct click has to respect the flag just as a tap does.
    button.click();
    EXPECT_EQ(menu->quits, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UiWidgets, AButtonArgumentOfTheWrongKindIsReportedAndNotCalled) {
    Button& button = widget<Button>("Ok", {0, 0}, {100, 50});
    MenuStub* menu = scene->create("Menu").add<MenuStub>();
    button.onClickTargets = {Ref<Component>(menu)};
    button.onClickOperations = {"Extra"};
    button.onClickArguments = {"maybe"};
    // The capture has to exist before the click to get the message. Quiet is not tied to this
    // test's engine, so it is switched back straight after.
    LogCapture capture;
    log::setQuiet(true);
    button.click();
    log::setQuiet(false);
    EXPECT_TRUE(menu->extras.empty());
    EXPECT_TRUE(capture.contains("button 'Ok': 'maybe' is not a"));
}

TEST_F(UiWidgets, APressedOrDisabledButtonTintsItsGraphic) {
    Button& button = widget<Button>("Button", {0, 0}, {100, 50});
    const Graphic* look = button.targetGraphic.get();
    ASSERT_EQ(look, button.object().get<Image>());
    engine.input().touchBegin(0, {10, 10});
    frame();
    EXPECT_EQ(look->tint(), button.pressedColor);
    engine.input().touchEnd(0);
    frame();
    EXPECT_EQ(look->tint(), button.normalColor);
    button.interactable = false;
    // The tint is checked after a frame, not right after the field changes.
    frame();
    EXPECT_EQ(look->tint(), button.disabledColor);
    EXPECT_FLOAT_EQ(look->drawColor().a, button.disabledColor.a);
}

TEST_F(UiWidgets, AToggleFlipsOnClickAndShowsItsCheckMark) {
    Toggle& toggle = widget<Toggle>("Guests", {0, 0}, {40, 40});
    // The mark covers (5, 5) to (35, 35), so taps at (20, 20) fall on it and still have to reach
    // the toggle, its parent.
    Object& mark = box("Checkmark", {5, 5}, {30, 30}, &toggle.object());
    toggle.graphic = mark.add<Image>();
    std::vector<bool> changes;
    toggle.onValueChanged.add([&](bool on) { changes.push_back(on); });

    set(toggle, "isOn", false);
    EXPECT_FLOAT_EQ(toggle.graphic->fadeAlpha(), 0);
    tap({20, 20});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(toggle.graphic->fadeAlpha(), 1);
    tap({20, 20});
    EXPECT_FALSE(toggle.isOn());
    set(toggle, "isOn", false); // no change, no call
    toggle.interactable = false;
    tap({20, 20});
    EXPECT_FALSE(toggle.isOn());
    // A new toggle is on, so the first false comes from the first set, followed by one entry for
    // each of the two taps that count. The repeated false and the tap while not interactable add
    // nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
}

TEST_F(UiWidgets, TogglesOfAGroupKeepOneOn) {
    ToggleGroup* group = scene->create("Quality").add<ToggleGroup>();
    Toggle& low = widget<Toggle>("Low", {0, 0}, {40, 40});
    Toggle& high = widget<Toggle>("High", {100, 0}, {40, 40});
    low.group = group;
    high.group = group;
    // Leaves Low as the one that is on, so the tap on High has to switch both.
    high.setIsOn(false);
    tap({120, 20});
    EXPECT_TRUE(high.isOn());
    EXPECT_FALSE(low.isOn());
    tap({120, 20}); // the one that is on stays on
    EXPECT_TRUE(high.isOn());
    group->allowSwitchOff = true;
    tap({120, 20});
    EXPECT_FALSE(high.isOn());
}

TEST_F(UiWidgets, ASliderReadsItsValueWithinItsRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, reads;
    };
    // Values outside the range are held to the nearer end, and whole numbers round to the nearest,
    // so -351.2 reads -351. The range 5 to 5 leaves just 5.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, 3, 1},
        {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4},
        {-400, 0, true, -351.2f, -351},
        {-400, 0, false, 12, 0},
        {5, 5, false, 7, 5},
    };
    Slider& slider = widget<Slider>("Volume", {0, 0}, {200, 20});
    for (const Case& c : cases) {
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.reads) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(UiWidgets, ASliderTakesItsValueFromTheRangeSetAfterIt) {
    // The value is set before the range that holds it, as can happen when fields are set one by
    // one. The slider has to keep what it was given and apply the range later; clamping for good
    // at once would lose -351.
    Slider& slider = widget<Slider>("Volume", {0, 0}, {200, 20});
    set(slider, "value", -351.0f);
    set(slider, "minValue", -400.0f);
    set(slider, "maxValue", 0.0f);
    EXPECT_FLOAT_EQ(slider.value(), -351);
}

TEST_F(UiWidgets, DraggingASliderSetsItAlongItsTrack) {
    Slider& slider = widget<Slider>("Sensitivity", {100, 100}, {200, 20});
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    Object& area = element("Fill Area", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &slider.object());
    // Zero wide at first, as both x anchors are 0. Its full 200 at value 10 comes from the slider
    // stretching it.
    Object& fill = element("Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, &area);
    fill.add<Image>();
    slider.fillRect = fill.get<RectTransform>();
    std::vector<float> changes;
    slider.onValueChanged.add([&](float v) { changes.push_back(v); });

    // (162 - 100) / 200 is 0.31, so 3.1, which rounds to 3. The later points off the track are
    // held to its ends.
    engine.input().touchBegin(0, {162, 110}); // 31% along
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 3);
    engine.input().touchMove(0, {900, 400}); // far right and off the slider
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    expectRect(fill.get<RectTransform>()->pixelRect(), {100, 100}, {300, 120});
    engine.input().touchMove(0, {0, 0});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0}));

    // The finger is still down. Switching the slider off has to stop a drag under way, or this
    // point at the right end would give 10.
    slider.interactable = false;
    engine.input().touchMove(0, {300, 110});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0);
}

TEST_F(UiWidgets, FieldsAreSetByName) {
    Object& o = box("Bar", {0, 0}, {100, 10});
    Image* image = o.add<Image>();
    Object& t = box("Caption", {0, 20}, {100, 10});
    Text* text = t.add<Text>();
    set(*image, "color", Color(1, 0, 0, 1));
    set(*image, "fillAmount", 0.5f);
    set(*image, "enabled", false);
    set(*text, "text", std::string("You found a key"));
    set(*text, "fontSize", 20);
    set(*text, "alignment", 4);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(text->text, "You found a key");
    EXPECT_EQ(text->fontSize, 20);
    // The enum field was set from its number, 4.
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    for (const char* type :
         {"Canvas", "RectTransform", "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider"})
        EXPECT_TRUE(reflect::find(type)) << type;
}

} // namespace
} // namespace creak::test
