/*
 * Checks what the UI draws by placing elements on the fixture's canvas, running frames and reading
 * the vertex batches that result. image() and text() add a component to a box from the fixture; a
 * test sets its properties, calls frame() and then looks at batches() or quadCount(), which
 * describe the latest frame. A quad takes six vertices, which lets the tests count elements and
 * pick one out by index. The widget screen goes a step further and rasterizes the batches on the
 * CPU to check single pixels.
 */
#include "OverlayRaster.h"
#include "UiFixture.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

#include <set>
#include <stb/stb_image_write.h>

namespace creak::test {
namespace {

class UiDrawing : public UiFixture {
  protected:
    // Makes a new image on each call. Batches are compared by texture pointer, so a test that
    // wants a shared texture has to keep one image and pass it around.
    static std::shared_ptr<ImageData> checker() {
        auto img = std::make_shared<ImageData>();
        img->width = img->height = 2;
        img->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        return img;
    }
    // Without a sprite the image is a plain coloured rectangle, and its batch has a null texture.
    // The component belongs to the object that box() makes, so the reference is not the caller's
    // to free.
    Image& image(const std::string& name, glm::vec2 min, glm::vec2 size,
                 std::shared_ptr<const ImageData> sprite = nullptr, Object* parent = nullptr) {
        Image* i = box(name, min, size, parent).add<Image>();
        i->setSprite(std::move(sprite));
        return *i;
    }
    Text& text(const std::string& name, glm::vec2 min, glm::vec2 size, const std::string& s,
               Object* parent = nullptr) {
        Text* t = box(name, min, size, parent).add<Text>();
        t->text = s;
        return *t;
    }
};

TEST_F(UiDrawing, QuadsOfOneTextureShareABatchWhereTheOrderAllows) {
    const std::shared_ptr<const ImageData> sprite = checker();
    const std::shared_ptr<const ImageData> plain;
    const auto font = std::make_shared<const ImageData>(); // stands for the atlas of the texts
    struct Element {
        const char* kind; // "sprite", "plain" or "text"
        glm::vec2 min, size;
    };
    struct Case {
        const char* what;
        std::vector<Element> elements;
        std::vector<std::pair<std::shared_ptr<const ImageData>, std::size_t>>
            batches; // texture, quads
    };
    // A quad may join an earlier batch of its texture if it overlaps nothing drawn in between. In
    // the first case the three sprites merge, and "Ok" adds two quads, one per letter. In the
    // stacked case the last sprite, from 40 to 90, overlaps the plain quad, from 25 to 75, so it
    // needs a batch of its own after it.
    const Case cases[] = {
        {"apart: one batch per texture",
         {{"sprite", {0, 0}, {10, 10}},
          {"text", {0, 20}, {200, 30}},
          {"sprite", {20, 0}, {10, 10}},
          {"plain", {40, 0}, {10, 10}},
          {"sprite", {60, 0}, {10, 10}}},
         {{sprite, 3}, {font, 2}, {plain, 1}}},
        {"labelled panels: panels first, then all labels",
         {{"plain", {0, 0}, {100, 40}},
          {"text", {0, 0}, {100, 40}},
          {"plain", {200, 0}, {100, 40}},
          {"text", {200, 0}, {100, 40}}},
         {{plain, 2}, {font, 4}}},
        {"stacked: drawn as ordered",
         {{"sprite", {0, 0}, {50, 50}},
          {"plain", {25, 25}, {50, 50}},
          {"sprite", {40, 40}, {50, 50}}},
         {{sprite, 1}, {plain, 1}, {sprite, 1}}},
        {"overlapping sprites of one texture stay together and in order",
         {{"sprite", {0, 0}, {50, 50}},
          {"sprite", {25, 25}, {50, 50}},
          {"plain", {200, 200}, {10, 10}}},
         {{sprite, 2}, {plain, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty parent that lets the whole case be switched off at once.
        Object& group = box(c.what, {0, 0}, {0, 0});
        for (const Element& e : c.elements) {
            if (std::string(e.kind) == "text")
                text("Label", e.min, e.size, "Ok", &group);
            else
                image("Image", e.min, e.size, std::string(e.kind) == "sprite" ? sprite : plain,
                      &group);
        }
        frame();
        ASSERT_EQ(batches().size(), c.batches.size());
        for (std::size_t i = 0; i < c.batches.size(); ++i) {
            const auto& [texture, quads] = c.batches[i];
            // The real atlas is not at hand here, so a text batch is recognised by having a
            // texture that is not the sprite.
            if (texture == font) {
                EXPECT_TRUE(batches()[i].texture && batches()[i].texture != sprite) << i;
            } else {
                EXPECT_EQ(batches()[i].texture, texture) << i;
            }
            // Two triangles make a quad, so three sprites give 18 vertices.
            EXPECT_EQ(batches()[i].vertices.size(), quads * 6) << i;
        }
        // The elements stay in the scene, and would otherwise be drawn in the next case as well.
        group.setActive(false);
    }
    // Frames replace the lists rather than adding to them.
    frame();
    EXPECT_EQ(quadCount(), 0u);
}

TEST_F(UiDrawing, HierarchyOrderIsDrawingOrderAndHiddenPartsDrawNothing) {
    Image& back = image("Back", {0, 0}, {100, 100});
    back.color = Color(1, 0, 0);
    Image& child = image("Child", {10, 10}, {10, 10}, nullptr, &back.object());
    child.color = Color(0, 1, 0);
    Image& front = image("Front", {50, 50}, {100, 100});
    front.color = Color(0, 0, 1);
    frame();
    ASSERT_EQ(batches().size(), 1u);
    const auto& v = batches()[0].vertices;
    // All three images lack a sprite and so share one batch. The quads start at vertices 0, 6 and
    // 12, in the order parent, child, later sibling.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, Color(1, 0, 0));
    EXPECT_EQ(v[6].color, Color(0, 1, 0));
    EXPECT_EQ(v[12].color, Color(0, 0, 1));

    front.color.a = 0; // an invisible touch area
    frame();
    EXPECT_EQ(quadCount(), 2u);
    // The point (140, 140) lies inside Front, which spans 50 to 150, and outside Back, which ends
    // at 100. Zero alpha removes the quad but the image can still be hit.
    EXPECT_EQ(scene->service<UiSystem>().hitGraphic({140, 140}), &front);
    front.color.a = 1;
    back.setEnabled(false); // its child still draws
    frame();
    EXPECT_EQ(quadCount(), 2u);
    back.object().setActive(false); // the whole subtree goes
    frame();
    // Front is the one left: switching off an object takes its children along, unlike disabling
    // its component above.
    EXPECT_EQ(quadCount(), 1u);
    canvas->setEnabled(false);
    frame();
    EXPECT_EQ(quadCount(), 0u);
}

TEST_F(UiDrawing, FillAmountShowsTheLeftPartOfTheImage) {
    Image& bar = image("LifeLine", {100, 50}, {200, 20}, checker());
    struct Case {
        float fill;
        std::size_t quads;
        float right, u;
    };
    // The bar starts at x 100 and is 200 wide, so a fill of 0.25 ends at 100 + 50 = 150. The
    // texture coordinate ends at 0.25 as well, which means the picture is cut off and not
    // squeezed. A fill of 2 acts like 1, and a fill of 0 gives no quad at all.
    for (const Case& c :
         {Case{1, 1, 300, 1}, Case{0.25f, 1, 150, 0.25f}, Case{0, 0, 0, 0}, Case{2, 1, 300, 1}}) {
        bar.fillAmount = c.fill;
        frame();
        ASSERT_EQ(quadCount(), c.quads) << c.fill;
        // With nothing drawn there is no batch to index below.
        if (!c.quads) continue;
        const auto& v = batches()[0].vertices;
        float right = 0, u = 0;
        for (const UiVertex& x : v)
            right = std::max(right, x.position.x), u = std::max(u, x.uv.x);
        EXPECT_FLOAT_EQ(right, c.right) << c.fill;
        EXPECT_FLOAT_EQ(u, c.u) << c.fill;
    }
}

TEST_F(UiDrawing, ACrossFadeReachesItsAlphaAtItsDuration) {
    struct Case {
        const char* what;
        float timeScale;
        bool ignoreTimeScale;
        float halfway, atEnd;
    };
    // Two frames of 0.125 s are half of the 0.5 s fade, and four are all of it. At half speed the
    // same four frames count as 0.25 s of game time, so the alpha goes from 1 to 0.75 and then to
    // 0.5. A pause stops the fade unless it ignores the time scale.
    const Case cases[] = {
        {"game time", 1, false, 0.5f, 0},
        {"real time", 1, true, 0.5f, 0},
        {"paused, game time", 0, false, 1, 1},
        {"paused, real time", 0, true, 0.5f, 0},
        {"slow motion, game time", 0.5f, false, 0.75f, 0.5f},
    };
    for (const Case& c : cases) {
        Image& fader = image(c.what, {0, 0}, {10, 10});
        engine.time().timeScale = c.timeScale;
        fader.crossFadeAlpha(0, 0.5f, c.ignoreTimeScale);
        for (int i = 0; i < 2; ++i)
            frame(0.125f);
        EXPECT_FLOAT_EQ(fader.fadeAlpha(), c.halfway) << c.what;
        for (int i = 0; i < 2; ++i)
            frame(0.125f);
        EXPECT_FLOAT_EQ(fader.fadeAlpha(), c.atEnd) << c.what;
        // Hidden so that the first batch further down belongs to Blink.
        fader.object().setActive(false);
    }
    engine.time().timeScale = 1;
    Image& blink = image("Blink", {0, 0}, {10, 10});
    blink.color.a = 0.8f;
    // A duration of zero reaches the target within the next frame, with no division by the
    // duration showing up in the result.
    blink.crossFadeAlpha(0.5f, 0, true);
    frame();
    EXPECT_FLOAT_EQ(blink.fadeAlpha(), 0.5f);
    // The fade multiplies the image's own alpha and does not replace it: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(batches()[0].vertices[0].color.a, 0.4f);
}

TEST_F(UiDrawing, TextLayoutMakesOneQuadPerVisibleCharacterInsideItsBox) {
    // Twelve characters, two of them spaces, so ten quads are expected below.
    const std::string words = "Find the key";
    struct Case {
        TextAnchor anchor;
        float width;
        int lines;
    };
    // At 400 wide the words fit on one line; at 60 they wrap to one word per line, which gives
    // three.
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, 400, 1}, Case{TextAnchor::MiddleCenter, 400, 1},
          Case{TextAnchor::LowerRight, 400, 1}, Case{TextAnchor::UpperLeft, 60, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const ScreenRect boxRect{{100, 100}, {100 + c.width, 200}};
        const auto font = Font::load(Font::kDefaultFile);
        const FontAtlas& atlas = font->atlas(20);
        const auto quads = layoutText(atlas, words, boxRect, c.anchor, true);
        ASSERT_EQ(quads.size(), 10u);
        // Both start beyond any real coordinate, so the first quad replaces them.
        glm::vec2 lo(1e9f), hi(-1e9f);
        std::set<float> baselines;
        for (const GlyphQuad& q : quads) {
            lo = glm::min(lo, q.rect.min);
            hi = glm::max(hi, q.rect.max);
            baselines.insert(q.rect.max.y);
        }
        // Letter shapes may reach a little past the box, by 2 at the sides and 6 at the bottom,
        // but not above its top.
        EXPECT_GE(lo.x, boxRect.min.x - 2);
        EXPECT_LE(hi.x, boxRect.max.x + 2);
        EXPECT_GE(lo.y, boxRect.min.y - 6);
        EXPECT_LE(hi.y, boxRect.max.y);
        const float leftGap = lo.x - boxRect.min.x, rightGap = boxRect.max.x - hi.x;
        const float topGap = boxRect.max.y - hi.y, bottomGap = lo.y - boxRect.min.y;
        if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_LT(leftGap, 3);
            EXPECT_LT(topGap, 8);
        }
        if (c.anchor == TextAnchor::LowerRight) {
            EXPECT_LT(rightGap, 3);
            EXPECT_LT(bottomGap, 8);
        }
        // The vertical gaps may differ more than the horizontal ones, as the letters do not fill
        // the height of their line evenly.
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(leftGap, rightGap, 2);
            EXPECT_NEAR(topGap, bottomGap, 6);
        }
        // Three lines span at least two line heights from the lowest edge to the highest, while a
        // single line stays below one.
        if (c.lines > 1) {
            EXPECT_GE(hi.y - lo.y, atlas.lineHeight * static_cast<float>(c.lines - 1));
        } else {
            EXPECT_LT(hi.y - lo.y, atlas.lineHeight);
        }
    }
}

TEST_F(UiDrawing, TextKnowsLatinLettersAndScalesWithTheCanvas) {
    const auto font = Font::load(Font::kDefaultFile);
    const FontAtlas& atlas = font->atlas(16);
    // Serves as the mark of a missing letter: a character that shares its place in the atlas with
    // the question mark does not count as known.
    const Glyph& unknown = atlas.glyph(U'?');
    for (char32_t c : decodeUtf8("åäöé…"))
        EXPECT_NE(atlas.glyph(c).uvTopLeft, unknown.uvTopLeft) << static_cast<int>(c);
    // Pairs are kerned: "To" sets the o under the T's arm.
    const auto to = layoutText(atlas, "To", {{0, 0}, {200, 50}}, TextAnchor::UpperLeft, false);
    ASSERT_EQ(to.size(), 2u);
    EXPECT_LT(atlas.kerning(U'T', U'o'), -0.5f);
    // The left edges differ by more than the advance and the kerning, because a quad begins at its
    // glyph's own min.x and not at the pen position.
    EXPECT_NEAR(to[1].rect.min.x - to[0].rect.min.x,
                atlas.glyph(U'T').advance + atlas.kerning(U'T', U'o') + atlas.glyph(U'o').min.x -
                    atlas.glyph(U'T').min.x,
                1e-3f);
    // The byte 0xff cannot occur in UTF-8, so it becomes U+FFFD and decoding goes on with the next
    // byte. The literal is split because "\xffb" would read the b as another hex digit.
    EXPECT_EQ(decodeUtf8("a\xff"
                         "b"),
              std::u32string(U"a\uFFFDb"));

    Text& caption = text("Caption", {0, 0}, {600, 100}, "Mmm");
    caption.fontSize = 20;
    // Draws a frame and measures the caption from its lowest to its highest vertex. The caption is
    // the scene's one drawn element, so batch 0 is its text.
    auto glyphHeight = [&] {
        frame();
        const auto& v = batches().at(0).vertices;
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& x : v)
            lo = std::min(lo, x.position.y), hi = std::max(hi, x.position.y);
        return hi - lo;
    };
    const float atReference = glyphHeight();
    // The canvas scale is 2 at this size, as it is 0.75 at 960 x 540, so the same font size should
    // come out twice as tall.
    setScreen(2560, 1440);
    EXPECT_NEAR(glyphHeight(), 2 * atReference, 1.5f);
}

TEST_F(UiDrawing, UnreadableFilesAreReportedByName) {
    LogCapture capture;
    // Keeps the expected errors out of the test output while the capture still receives them. It
    // has to be switched back afterwards, or later messages would stay hidden.
    log::setQuiet(true);
    Text& t = text("Caption", {0, 0}, {100, 100}, "text");
    t.setFontFile("assets/fonts/none.ttf");
    Image& i = image("Icon", {0, 0}, {10, 10});
    i.setSpriteFile("assets/textures/none.png");
    frame();
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("cannot read font 'assets/fonts/none.ttf'"));
    EXPECT_TRUE(capture.contains("assets/textures/none.png: cannot open the file"));
    EXPECT_EQ(i.sprite(), nullptr);
    EXPECT_EQ(quadCount(), 1u); // the image as a plain rectangle, the text not at all
}

TEST_F(UiDrawing, ImagesAreReadFromFilesAndSharedByPath) {
    const auto file = std::filesystem::temp_directory_path() / "creak_ui_sprite.png";
    const std::uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 128};
    // The last argument is the length of a row in bytes: two pixels of four channels make 8. The
    // result is zero on failure.
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), 2, 1, 4, pixels, 8));
    Image& a = image("A", {0, 0}, {10, 10});
    Image& b = image("B", {0, 0}, {10, 10});
    a.setSpriteFile(file.string());
    b.setSpriteFile(file.string());
    ASSERT_TRUE(a.sprite());
    // Compares pointers: the same path has to give one shared image, not two equal ones.
    EXPECT_EQ(a.sprite(), b.sprite());
    EXPECT_EQ(a.sprite()->width, 2);
    EXPECT_EQ(a.sprite()->pixels, std::vector<std::uint8_t>(pixels, pixels + 8));
    std::filesystem::remove(file);
}

// A small screen of widgets drawn on the CPU; the picture is left in the temporary
// directory to be looked at.
TEST_F(UiDrawing, AWidgetScreenLooksRight) {
    setScreen(960, 540);
    Image& panel = image("Panel", {0, 0}, {0, 0});
    // Anchored to opposite corners with a size of zero, so the panel covers the whole screen at
    // any resolution.
    panel.object().get<RectTransform>()->setAnchors({0, 0}, {1, 1});
    panel.color = Color(0.1f, 0.1f, 0.15f, 0.9f);
    // Hangs from the top left corner, 20 units in and 20 down. At the scale of 0.75 that is 15 px,
    // and the height of 24 units becomes 18 px.
    Object& life = element("LifeLine", {0, 1}, {0, 1}, {20, -20}, {300, 24}, nullptr, {0, 1});
    Image* lifeBar = life.add<Image>();
    lifeBar->color = Color(0.8f, 0.1f, 0.1f);
    lifeBar->fillAmount = 0.6f;

    Object& play = element("Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 80});
    play.add<Image>()->color = Color(0.2f, 0.6f, 0.2f);
    play.add<Button>();
    Object& label = element("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &play);
    Text* playText = label.add<Text>();
    playText->text = "Play";
    playText->fontSize = 40;
    playText->alignment = TextAnchor::MiddleCenter;

    Object& guests = element("Guests", {0, 0}, {0, 0}, {40, 40}, {40, 40}, nullptr, {0, 0});
    guests.add<Image>();
    Toggle* toggle = guests.add<Toggle>();
    // Stretched over its parent with a size of -12, so it is 12 units smaller than the toggle's 40
    // and leaves a border around the mark.
    Object& mark = element("Checkmark", {0, 0}, {1, 1}, {0, 0}, {-12, -12}, &guests);
    Image* check = mark.add<Image>();
    check->color = Color(0, 0, 0);
    // Nothing here switches the toggle on, so the black pixel expected below relies on a new
    // Toggle being on.
    toggle->graphic = check;

    Object& slider = element("Volume", {1, 0}, {1, 0}, {-40, 40}, {300, 20}, nullptr, {1, 0});
    slider.add<Image>()->color = Color(0.4f, 0.4f, 0.4f);
    Slider* volume = slider.add<Slider>();
    // Has no width of its own; the slider stretches it according to its value.
    Object& fill = element("Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, &slider);
    fill.add<Image>()->color = Color(0.9f, 0.7f, 0.1f);
    volume->fillRect = fill.get<RectTransform>();
    volume->setValue(0.5f);

    Object& caption =
        element("Caption", {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 80}, nullptr, {0.5f, 1});
    Text* captionText = caption.add<Text>();
    captionText->text = "You found the kitchen key. To open the cellar door, use it there. Åäö!";
    captionText->fontSize = 24;
    captionText->alignment = TextAnchor::UpperCenter;
    captionText->color = Color(1, 0.9f, 0.6f);

    // The point is the centre of the screen, inside the button. The touch comes before the frame
    // so that the button is drawn in its pressed colour.
    engine.input().touchBegin(0, {480, 270}); // Play held down
    frame();
    const ImageData picture = rasterize(batches(), 960, 540, Color(0, 0, 0));
    // Written before the checks, so a failing run leaves its picture behind too.
    writePng(picture, std::filesystem::temp_directory_path() / "creak_ui_widgets.png");

    auto rgb = [&](int x, int y) { return glm::ivec3(glm::u8vec3(pixelAt(picture, x, y))); };
    // The button is 180 px wide, from 390 to 570, so x 400 is on it but left of the letters. The
    // green is 0.6 * 0.78 * 255, about 119.
    EXPECT_EQ(rgb(480 - 80, 270), glm::ivec3(40, 119, 40)); // pressed: 0.78 of its green
    // The panel has alpha 0.9 over black, so its red is 0.1 * 0.9 * 255, about 23, and its blue
    // 0.15 * 0.9 * 255, about 34.
    EXPECT_EQ(rgb(940, 15), glm::ivec3(23, 23, 34));        // the dim panel in the corner
    // Life bar filled 60% from the left (scale 0.75: 300 units = 225 px).
    EXPECT_GT(rgb(15 + 100, 540 - 15 - 9).r, 150);
    // The filled part is 135 px long, so the probe 100 px in lies on it and the one 200 px in lies
    // past it.
    EXPECT_LT(rgb(15 + 200, 540 - 15 - 9).r, 60);
    // The check mark inside the toggle, the slider filled half way.
    EXPECT_EQ(rgb(45, 45), glm::ivec3(0, 0, 0));
    // The slider runs from x 705 to 930 and is filled up to about 817. The probe at 755 meets the
    // fill, whose red is about 229, and the one at 880 meets the track, whose red is 102.
    EXPECT_GT(rgb(960 - 30 - 225 + 50, 37).r, 200);
    EXPECT_LT(rgb(960 - 30 - 50, 37).r, 120);
    // The label's letters are light on the green.
    int light = 0;
    // Counts bright pixels in a 120 x 40 area around the centre. The pressed button has a red of
    // 40, far below 180, so its background adds nothing to the count.
    for (int x = 420; x < 540; ++x)
        for (int y = 250; y < 290; ++y)
            light += rgb(x, y).r > 180;
    EXPECT_GT(light, 100);
}

} // namespace
} // namespace creak::test
