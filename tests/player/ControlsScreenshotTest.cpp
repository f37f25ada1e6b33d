#include "PlayerFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "player/LexFirstPersonController.h"
#include "support/PixelAverage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace creak::test {

namespace {

// The yard in a real window on SDL's offscreen driver, the player walking forward with
// a finger on the pad; the picture is left in the temporary folder to be looked at.
class PlayerControlsScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = openWindow(engine, {});
        ASSERT_NE(window, nullptr);
        registerPlayerScenes(engine);
        ASSERT_TRUE(engine.loadScene(kPlayerYard));
    }
    ImageData shot(const std::string& name) {
        const auto file =
            std::filesystem::temp_directory_path() / ("creak_player_" + name + ".png");
        EXPECT_TRUE(window->saveScreenshot(file));
        ImageResult loaded = loadImage(file);
        EXPECT_TRUE(loaded.image) << loaded.error;
        return loaded.image ? *loaded.image : ImageData{};
    }
    glm::vec2 centreOf(const char* name) {
        return engine.scene()->find(name)->get<RectTransform>()->pixelRect().at(0.5f, 0.5f);
    }
    glm::vec2 at(const char* name, float u, float v) {
        return engine.scene()->find(name)->get<RectTransform>()->pixelRect().at(u, v);
    }

    Engine engine;
    std::unique_ptr<FrameDriver> window;
};

} // namespace

TEST_F(PlayerControlsScreenshot, ControlsAndLifeBarSitInTheirCorners) {
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(window->frame(0.02f));
    engine.input().touchBegin(1, at("WalkingPad", 0.6f, 0.9f));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(window->frame(0.02f));
    engine.scene()->find("Player")->get<LexFirstPersonController>()->Health = 62.5f;
    ASSERT_TRUE(window->frame(0.02f));
    const ImageData shown = shot("controls");
    const glm::vec2 lifeStart = at("LifeLine", 0.3f, 0.5f), lifeEnd = at("LifeLine", 0.9f, 0.5f);
    const glm::vec2 jump = centreOf("JumpButton"), crouch = centreOf("CrouchButton");
    const glm::vec2 padRing = at("WalkingPad", 0.03f, 0.5f);
    engine.scene()->find("DifferentSpritesAndButtons")->setActive(false);
    ASSERT_TRUE(window->frame(0.02f));
    const ImageData hidden = shot("no_controls");
    ASSERT_GT(shown.width, 0);
    ASSERT_GT(hidden.width, 0);

    const Pixel life = average(shown, lifeStart);
    EXPECT_GT(life.r, life.g + 0.3f) << "the filled part of the life bar is red";
    const Pixel empty = average(shown, lifeEnd);
    EXPECT_LT(empty.r, life.r - 0.3f) << "62.5 fills less than nine tenths";
    for (glm::vec2 p : {jump, crouch, padRing})
        EXPECT_GT(average(shown, p).brightness(), average(hidden, p).brightness() + 0.05f)
            << p.x << " " << p.y << ": a semi-transparent control lightens the view";
    const glm::vec2 view(640, 400);
    EXPECT_NEAR(average(shown, view).brightness(), average(hidden, view).brightness(), 0.02f)
        << "the look area is invisible";
}

} // namespace creak::test
