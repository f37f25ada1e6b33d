/*
 * Draws small scenes in a window and judges materials by the colours in the saved picture.
 * SharedMaterialDraw writes its own texture and material file and puts two slabs on them; its
 * tests call draw first, then at and drawCalls to look into that frame. The last test takes its
 * materials by name without writing any, and asks for no logged errors and some visible variation.
 */
#include "WindowFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

#include <filesystem>
#include <fstream>

namespace creak::test {
namespace {

namespace fs = std::filesystem;

// Two floor slabs of different sizes side by side, both naming the material
// "Stripes" (a texture red in its left half, green in its right, repeating every
// metre), seen from 8 m straight above in white ambient light.
struct SharedMaterialDraw : WindowFixture {
    void SetUp() override {
        WindowFixture::SetUp();
        // Named after the running test, so tests run side by side do not overwrite each other's
        // files and TearDown removes just this one's.
        assets = fs::temp_directory_path() /
                 (std::string("creak_material_draw_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(assets / "materials");
        auto stripes = solidImage(64, 64, 255, 0, 0);
        // A pixel is four bytes, so i / 4 is its index and the remainder by 64 its column. Columns
        // 32 to 63 turn from red to green.
        for (std::size_t i = 0; i < stripes->pixels.size(); i += 4)
            if ((i / 4) % 64 >= 32) {
                stripes->pixels[i] = 0;
                stripes->pixels[i + 1] = 255;
            }
        ASSERT_TRUE(savePng(*stripes, assets / "stripes.png"));
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the library is made.
        std::ofstream(assets / "materials" / "Stripes.material")
            << "shader: Diffuse\ncolor: [1, 1, 1]\ntexture: stripes.png\ntiling: 1\n";
        engine.setBackend(std::make_shared<MaterialLibrary>(assets));
        engine.scenes().add("Floors", [this](Scene& s) {
            s.service<RenderSettings>().ambientLight = Color::white();
            s.service<RenderSettings>().skyColor = Color::black();
            Object& cam = s.create("Main Camera");
            cam.setTag(std::string(Camera::kMainCameraTag));
            cam.transform().setPosition({0, 8, 0});
            // The camera looks along y, so y can't also be its up direction; z is used instead.
            cam.transform().setRotation(lookRotation({0, -1, 0}, {0, 0, 1}));
            camera = cam.add<Camera>();
            const auto slab = [&](const char* name, float x, float width) {
                Object& o = s.create(name);
                // Lowered by half its thickness, so the top face lies at y = 0, where the tests
                // look.
                o.transform().setPosition({x, -0.05f, 0});
                o.transform().setLocalScale({width, 0.1f, 8});
                o.add<MeshFilter>()->setPrimitive("box");
                MeshRenderer* r = o.add<MeshRenderer>();
                r->setSharedMaterial("Stripes");
                return r;
            };
            // Left covers x from -5 to 0 and Right from 0 to 7, so they meet without a gap.
            left = slab("Left", -2.5f, 5);
            right = slab("Right", 3.5f, 7);
        });
        ASSERT_TRUE(engine.loadScene("Floors"));
    }
    void TearDown() override { fs::remove_all(assets); }

    // Draws a frame and keeps its picture.
    void draw() {
        ASSERT_TRUE(window->frame(1 / 60.0f));
        const auto file = shotFile();
        ASSERT_TRUE(window->saveScreenshot(file));
        picture = loadImage(file).image;
        ASSERT_NE(picture, nullptr);
    }
    // The picture's colour where a point of the world shows.
    glm::vec3 at(glm::vec3 world) const {
        // Uses the camera's own matrix, then maps -1..1 to pixels: an ndc.x of 0 is column 640 in
        // a picture 1280 wide.
        const glm::vec4 clip = makeView(*camera).viewProjection * glm::vec4(world, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = int((ndc.x * 0.5f + 0.5f) * float(picture->width));
        const int y = int((0.5f - ndc.y * 0.5f) * float(picture->height)); // top row first
        // A failed check does not end the function, so the clamps below are what keeps the index
        // inside the picture.
        EXPECT_TRUE(x >= 0 && y >= 0 && x < picture->width && y < picture->height);
        const std::size_t i =
            (std::size_t(std::clamp(y, 0, picture->height - 1)) * std::size_t(picture->width) +
             std::size_t(std::clamp(x, 0, picture->width - 1))) *
            4;
        const auto& px = picture->pixels;
        return glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
    }
    int drawCalls() { return screenOf(engine).renderStats().drawCalls; }

    fs::path assets;
    Camera* camera = nullptr;
    MeshRenderer* left = nullptr;
    MeshRenderer* right = nullptr;
    std::shared_ptr<ImageData> picture;
};

// Each metre of floor shows one red then one green stripe along x, whichever slab
// it lies on, and both slabs draw in one call; at every quality level.
TEST_F(SharedMaterialDraw, TheTextureRepeatsEveryTilingSizeOfWorldOnSlabsOfAnySize) {
    for (int quality : {0, 1, 2}) {
        screenOf(engine).setQualityLevel(quality);
        draw();
        EXPECT_EQ(drawCalls(), 1) << quality;
        // Samples the middle of each stripe, away from edges where filtering mixes the colours. x
        // = -3.75 and x = 6.25 are both a quarter into their metre, so red. The range takes in
        // both slabs, 5 and 7 wide; a texture stretched to fit each slab would put its stripes
        // elsewhere.
        for (int metre = -4; metre <= 6; ++metre)
            for (float z : {-2.5f, 0.5f, 3.0f}) {
                const glm::vec3 red = at({float(metre) + 0.25f, 0, z}),
                                green = at({float(metre) + 0.75f, 0, z});
                EXPECT_GT(red.r, 0.8f) << quality << " at x " << metre + 0.25f;
                EXPECT_LT(red.g, 0.2f) << quality << " at x " << metre + 0.25f;
                EXPECT_GT(green.g, 0.8f) << quality << " at x " << metre + 0.75f;
                EXPECT_LT(green.r, 0.2f) << quality << " at x " << metre + 0.75f;
            }
    }
}

TEST_F(SharedMaterialDraw, TintingOneRendererLeavesTheOtherAsItWas) {
    left->setColor(Color(0.5f, 0.5f, 0.5f, 1));
    draw();
    // With a colour of its own Left no longer draws like Right, so they can't share a call.
    EXPECT_EQ(drawCalls(), 2);
    // -2.75 is a quarter into its metre, so red, halved by the tint. 3.25 and 3.75 are red and
    // green at full strength on the other slab.
    EXPECT_NEAR(at({-2.75f, 0, 0}).r, 0.5f, 0.03f);
    EXPECT_NEAR(at({3.25f, 0, 0}).r, 1.0f, 0.03f);
    EXPECT_NEAR(at({3.75f, 0, 0}).g, 1.0f, 0.03f);
    // The tint has to stay with the renderer; written into the shared material, it would colour
    // both slabs.
    EXPECT_EQ(MaterialLibrary::of(engine).get("Stripes")->color, Color::white());
}

// The game's own floor and wall materials, lit by a lamp: the floor shows the
// boards' pattern rather than one flat colour.
TEST(GameMaterialDraw, AWoodFloorAndPaperedWallsShowTheirTextures) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared before the window made from it, so it is destroyed after the window.
    Engine engine;
    auto window = openWindow(engine, {});
    ASSERT_NE(window, nullptr);
    engine.scenes().add("Room", [&](Scene& s) {
        s.service<RenderSettings>().ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
        Object& cam = s.create("Main Camera");
        cam.setTag(std::string(Camera::kMainCameraTag));
        cam.transform().setPosition({0, 1.6f, -3});
        cam.transform().setRotation(eulerToQuat({20, 0, 0}));
        cam.add<Camera>();
        Object& lamp = s.create("Lamp");
        lamp.transform().setPosition({0, 2.5f, 1});
        Light* l = lamp.add<Light>();
        l->type = LightType::Point;
        l->range = 8;
        l->intensity = 1.5f;
        const auto part = [&](const char* name, glm::vec3 at, glm::vec3 size, const char* m) {
            Object& o = s.create(name);
            o.transform().setPosition(at);
            o.transform().setLocalScale(size);
            o.add<MeshFilter>()->setPrimitive("box");
            o.add<MeshRenderer>()->setSharedMaterial(m);
        };
        part("Floor", {0, -0.1f, 1}, {8, 0.2f, 8}, "wood");
        part("BackWall", {0, 1.5f, 5}, {8, 3, 0.2f}, "wallpaper");
        part("LeftWall", {-3, 1.5f, 1}, {0.2f, 3, 8}, "wallpaper");
        // The rug's top is at 0.02 and the floor's at 0, so the two faces do not compete for the
        // same depth.
        part("Rug", {1.5f, 0.01f, 1}, {1.5f, 0.02f, 1}, "tiles");
    });
    // Made before the load, so that it catches errors from building the scene as well as from
    // drawing it.
    LogCapture log;
    ASSERT_TRUE(engine.loadScene("Room"));
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_FALSE(log.contains("error")) << (log.lines().empty() ? "" : log.lines().front());
    const fs::path file = fs::temp_directory_path() / "creak_GameMaterialDraw_room.png";
    ASSERT_TRUE(window->saveScreenshot(file));
    const auto picture = loadImage(file).image;
    ASSERT_NE(picture, nullptr);
    // Down one column through the floor near the camera the brightness changes
    // from board to board.
    float lo = 1, hi = 0;
    for (int y = picture->height - 120; y < picture->height - 20; ++y) {
        const std::size_t i = (std::size_t(y) * std::size_t(picture->width) + 640) * 4;
        // The mean of red and green as 0..1, since two bytes add up to at most 510.
        const float v = float(picture->pixels[i] + picture->pixels[i + 1]) / 510.0f;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(hi - lo, 0.05f);
}

} // namespace
} // namespace creak::test
