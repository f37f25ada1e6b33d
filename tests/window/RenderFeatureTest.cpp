#include "WindowFixture.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiDrawList.h"

#include <filesystem>

namespace creak::test {
namespace {

// A camera looking at a wall 5 m ahead that fills the middle of the picture, no
// lights, no ambient light; the sky shows around it.
struct RenderFeature : WindowFixture {
    void SetUp() override {
        WindowFixture::SetUp();
        engine.scenes().add("Wall", [this](Scene& s) {
            s.service<RenderSettings>().ambientLight = Color::black();
            Object& cam = s.create("Main Camera");
            cam.setTag(std::string(Camera::kMainCameraTag));
            cam.add<Camera>();
            Object& w = s.create("Wall");
            w.transform().setPosition({0, 0, 5});
            w.transform().setLocalScale({2, 2, 0.1f});
            w.add<MeshFilter>()->mesh = primitives::box();
            wall = w.add<MeshRenderer>();
            wall->setMaterial(std::make_shared<Material>(shaders::kDiffuse));
        });
        ASSERT_TRUE(engine.loadScene("Wall"));
    }

    // The picture's colour at a point, bottom-left origin.
    Color at(glm::ivec2 p) {
        EXPECT_TRUE(window->frame(1 / 60.0f));
        const auto file = shotFile();
        EXPECT_TRUE(window->saveScreenshot(file));
        const ImageResult r = loadImage(file);
        if (!r.image) return Color::clear();
        const std::size_t i =
            (std::size_t(r.image->height - 1 - p.y) * std::size_t(r.image->width) +
             std::size_t(p.x)) *
            4;
        const auto& px = r.image->pixels;
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1};
    }

    static void expectNear(Color a, Color b) {
        EXPECT_NEAR(a.r, b.r, 0.02f);
        EXPECT_NEAR(a.g, b.g, 0.02f);
        EXPECT_NEAR(a.b, b.b, 0.02f);
    }

    RenderSettings& settings() { return engine.scene()->service<RenderSettings>(); }
    MeshRenderer* wall = nullptr;
    const glm::ivec2 centre{640, 360}, corner{10, 710};
};

TEST_F(RenderFeature, SkyIsAColourAMaterialOrNothing) {
    settings().skyColor = Color(0.2f, 0.4f, 0.6f, 1);
    expectNear(at(corner), Color(0.2f, 0.4f, 0.6f, 1));

    auto sky = std::make_shared<Material>();
    sky->color = Color(0.7f, 0.3f, 0.1f, 1);
    settings().setSkyMaterial(sky);
    expectNear(at(corner), Color(0.7f, 0.3f, 0.1f, 1));

    settings().setSkyMaterial(nullptr);
    expectNear(at(corner), Color::black());
}

TEST_F(RenderFeature, SwappingTheLightMapsRelightsBakedRenderers) {
    settings().lightmaps = {solidImage(4, 4, 200, 200, 200)};
    wall->lightmapIndex = 0;
    expectNear(at(centre), Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1));
    settings().lightmaps = {solidImage(4, 4, 30, 30, 60)};
    expectNear(at(centre), Color(30 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1));
    // Index -1 (or one past the list) leaves it to the ambient light: black here.
    wall->lightmapIndex = -1;
    expectNear(at(centre), Color::black());
}

TEST_F(RenderFeature, SelfIlluminationAndEmissionShowWithoutLight) {
    struct Case {
        std::string_view shader;
        Color expected;
    };
    const Case cases[] = {{shaders::kDiffuse, Color::black()},
                          {shaders::kSelfIlluminDiffuse, Color(0.4f, 0.4f, 0.4f, 1)},
                          {shaders::kSelfIlluminVertexLit, Color(0.4f, 0.4f, 0.4f, 1)},
                          {shaders::kDiffuseEmission, Color(0.5f, 0.25f, 0, 1)},
                          {shaders::kMobileTransparentVertexColor, Color(0.4f, 0.4f, 0.4f, 1)}};
    for (const Case& c : cases) {
        Material& m = wall->material();
        m.setShader(c.shader);
        m.color = Color(0.4f, 0.4f, 0.4f, 1);
        m.setColor(Material::kEmitColor, Color(0.5f, 0.25f, 0, 1));
        SCOPED_TRACE(c.shader);
        expectNear(at(centre), c.expected);
    }
}

TEST_F(RenderFeature, MaskHidesLaterQueuesBehindIt) {
    settings().skyColor = Color(0.2f, 0.4f, 0.6f, 1);
    // A self-lit box behind the wall, drawn after it in queue 3002: the wall, as a
    // mask, keeps it hidden and the sky shows through.
    Object& behind = engine.scene()->create("Behind");
    behind.transform().setPosition({0, 0, 8});
    behind.add<MeshFilter>()->mesh = primitives::box();
    auto lit = std::make_shared<Material>(shaders::kSelfIlluminDiffuse);
    lit->setRenderQueue(3002);
    behind.add<MeshRenderer>()->setMaterial(lit);
    wall->material().setShader(shaders::kMask);
    expectNear(at(centre), Color(0.2f, 0.4f, 0.6f, 1));
    lit->setRenderQueue(2000); // drawn before the mask: seen
    expectNear(at(centre), Color::white());
}

TEST_F(RenderFeature, InterfaceTexturesUploadAgainOnlyWhenTheyChange) {
    // A batch of the overlay covering the bottom-left quarter with a 1x1 picture.
    auto picture = std::make_shared<ImageData>(*solidImage(1, 1, 255, 0, 0));
    UiBatch batch;
    batch.texture = picture;
    const Color white = Color::white();
    const UiVertex a{{0, 0}, {0, 1}, white}, b{{0, 360}, {0, 0}, white},
        c{{640, 360}, {1, 0}, white}, d{{640, 0}, {1, 1}, white};
    batch.vertices = {a, b, c, a, c, d};
    engine.scene()->service<UiOverlay>().batches = {batch};
    const glm::ivec2 inside{100, 100};

    expectNear(at(inside), Color(1, 0, 0, 1));
    picture->pixels = {0, 0, 255, 255};
    expectNear(at(inside), Color(1, 0, 0, 1)); // changed without a new version: not uploaded
    ++picture->version;
    expectNear(at(inside), Color(0, 0, 1, 1));
}

TEST_F(RenderFeature, NormalAndDetailMapsFollowTheQualityLevel) {
    Object& lamp = engine.scene()->create("Lamp");
    lamp.transform().setPosition({0, 0, 2});
    Light* light = lamp.add<Light>();
    light->range = 20;
    Material& m = wall->material();
    const float plain = at(centre).r;
    ASSERT_GT(plain, 0.3f);

    struct Case {
        int quality;
        std::string_view property;
        std::array<std::uint8_t, 3> texel;
        float expected; // times the plain wall's brightness
    };
    const Case cases[] = {
        {2, Material::kBumpMap, {255, 128, 128}, 0.0f}, // a normal lying flat: no light
        {1, Material::kBumpMap, {255, 128, 128}, 0.0f},
        {0, Material::kBumpMap, {255, 128, 128}, 1.0f}, // Low draws no normal maps
        {2, Material::kDetail, {64, 64, 64}, 0.5f},     // detail maps multiply by twice their value
        {1, Material::kDetail, {64, 64, 64}, 1.0f},     // Medium draws no detail maps
    };
    for (const Case& c : cases) {
        screenOf(engine).setQualityLevel(c.quality);
        m.setTexture(c.property, solidImage(4, 4, c.texel[0], c.texel[1], c.texel[2]));
        SCOPED_TRACE(std::string(c.property) + " at quality " + std::to_string(c.quality));
        EXPECT_NEAR(at(centre).r, plain * c.expected, 0.03f);
        m.setTexture(c.property, nullptr);
    }
}

TEST_F(RenderFeature, ALaterCameraDrawsOverTheFirstOnesPicture) {
    Scene& s = *engine.scene();
    // Something blended in the first camera's view: its last draw leaves depth
    // writes off, and the next camera's depth must still be cleared.
    Object& glass = s.create("Glass");
    glass.transform().setPosition({1.5f, 1.5f, 4});
    glass.add<MeshFilter>()->mesh = primitives::box();
    glass.add<MeshRenderer>()->setMaterial(
        std::make_shared<Material>(shaders::kTransparentDiffuse));
    // Behind the wall, on a layer only the second camera sees.
    Object& hud = s.create("Hud");
    hud.setLayer(9);
    hud.transform().setPosition({0, 0, 8});
    hud.add<MeshFilter>()->mesh = primitives::box();
    hud.add<MeshRenderer>()->setMaterial(std::make_shared<Material>(shaders::kSelfIlluminDiffuse));
    Camera::main(s)->cullingMask = ~(1 << 9);
    Object& second = s.create("Overlay Camera");
    Camera* overlay = second.add<Camera>();
    overlay->depth = 1;
    overlay->clearDepthOnly = true;
    overlay->cullingMask = 1 << 9;
    settings().skyColor = Color(0.2f, 0.4f, 0.6f, 1);

    expectNear(at(centre), Color::white());
    expectNear(at(corner), Color(0.2f, 0.4f, 0.6f, 1)); // the first camera's sky stays
}

TEST_F(RenderFeature, AlikeDrawsShareOneCall) {
    auto shared = std::make_shared<Material>(shaders::kSelfIlluminDiffuse);
    for (int i = 0; i < 10; ++i) {
        Object& o = engine.scene()->create("Box");
        o.transform().setPosition({float(i) - 5, 1, 6});
        o.transform().setLocalScale(glm::vec3(0.5f));
        o.add<MeshFilter>()->mesh = wall->object().get<MeshFilter>()->mesh;
        o.add<MeshRenderer>()->setMaterial(shared);
    }
    at(centre);
    // The wall with its own material, and the ten boxes in one call.
    EXPECT_EQ(screenOf(engine).renderStats().drawCalls, 2);
    EXPECT_EQ(screenOf(engine).renderStats().triangles, 11 * 12);
}

} // namespace
} // namespace creak::test
