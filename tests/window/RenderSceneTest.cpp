#include "WindowFixture.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTestScene.h"
#include "support/PixelAverage.h"

#include <filesystem>

namespace creak::test {
namespace {

struct RenderScene : WindowFixture {
    void SetUp() override {
        WindowFixture::SetUp();
        render_test::registerScene(engine.scenes());
        LogCapture log;
        ASSERT_TRUE(engine.loadScene(render_test::kSceneName));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(window->frame(1 / 60.0f));
        file = shotFile();
        ASSERT_TRUE(window->saveScreenshot(file));
        for (const std::string& line : log.lines())
            ADD_FAILURE() << line; // no GL errors, no warnings
        ImageResult loaded = loadImage(file);
        ASSERT_TRUE(loaded.image) << loaded.error;
        img = *loaded.image;
        camera = Camera::main(*engine.scene());
        ASSERT_NE(camera, nullptr);
    }
    glm::vec2 onScreen(glm::vec3 world) const {
        return glm::vec2(camera->worldToScreenPoint(world));
    }
    glm::vec2 onScreen(std::string_view object) const {
        const Object* o = engine.scene()->find(object);
        EXPECT_NE(o, nullptr) << object;
        return o ? onScreen(o->transform().position()) : glm::vec2(0);
    }
    std::filesystem::path file;
    ImageData img;
    Camera* camera = nullptr;
};

TEST_F(RenderScene, ScreenshotHasTheWindowSize) {
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
}

TEST_F(RenderScene, FarAwayIsFogColoured) {
    // The far wall lies beyond the fog's end: above the near things it is all fog.
    const Pixel p = average(img, onScreen(glm::vec3(-30, 20, 69)), 6);
    const Color fog = render_test::kFogColor;
    EXPECT_NEAR(p.r, fog.r, 0.02f);
    EXPECT_NEAR(p.g, fog.g, 0.02f);
    EXPECT_NEAR(p.b, fog.b, 0.02f);
}

TEST_F(RenderScene, LitWallIsBrighterThanUnlitWallAndOnItsOwnSide) {
    const glm::vec2 lit = onScreen("LitWall"), unlit = onScreen("UnlitWall");
    // The lit wall stands at -X, the unlit one at +X: an unmirrored picture shows
    // them left and right.
    EXPECT_LT(lit.x, 640);
    EXPECT_GT(unlit.x, 640);
    const Pixel a = average(img, lit, 6), b = average(img, unlit, 6);
    EXPECT_GT(a.brightness(), 0.3f);
    EXPECT_LT(b.brightness(), 0.1f);
    EXPECT_GT(a.brightness(), b.brightness() * 4);
}

TEST_F(RenderScene, SelfLitSphereShinesInTheDark) {
    const Pixel p = average(img, onScreen("SelfLitSphere"), 4);
    EXPECT_GT(p.r, 0.6f);
    EXPECT_GT(p.r, p.b * 3); // its own orange, not the fog or the sky
}

TEST_F(RenderScene, UserInterfaceIsDrawnOnTop) {
    // The panel covers the floor in the bottom-left corner; away from its caption
    // only the panel's colour shows.
    const glm::vec2 corner = render_test::kPanelRect.min + glm::vec2(8, 8);
    const Pixel p = average(img, corner, 3);
    const Color c = render_test::kPanelColor;
    EXPECT_NEAR(p.r, c.r, 0.02f);
    EXPECT_NEAR(p.g, c.g, 0.02f);
    EXPECT_NEAR(p.b, c.b, 0.02f);
}

} // namespace
} // namespace creak::test
