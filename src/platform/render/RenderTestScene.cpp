#include "platform/render/RenderTestScene.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugText.h"
#include "platform/core/ImageFile.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"

#include <glm/gtc/quaternion.hpp>

namespace creak::render_test {

namespace {

// Stands in for the user interface: a plain panel with a caption, laid over the
// 3D picture every frame. Its batch is the one drawn with its own white texture,
// replaced each frame.
class TestPanel : public Component {
  public:
    void lateUpdate() override {
        auto& batches = scene().service<UiOverlay>().batches;
        std::erase_if(batches, [&](const UiBatch& b) { return b.texture == white_; });
        UiBatch batch;
        batch.texture = white_;
        const ScreenRect r = kPanelRect;
        appendRect(batch, r.min, r.max, kPanelColor);
        appendDebugText(batch, "RENDER TEST", r.min + glm::vec2(16, 30), 5, Color(1, 1, 1, 1));
        batches.push_back(std::move(batch));
    }

  private:
    std::shared_ptr<const ImageData> white_ = solidImage(1, 1, 255, 255, 255);
};

Object& shape(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 at, glm::vec3 size,
              std::string_view shader, Color color) {
    Object& o = s.create(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    o.add<MeshFilter>()->mesh = std::move(mesh);
    auto m = std::make_shared<Material>(shader, name);
    m->color = color;
    o.add<MeshRenderer>()->setMaterial(m);
    return o;
}

Light& light(Scene& s, const char* name, LightType type, glm::vec3 at, glm::vec3 euler, Color color,
             float intensity, float range) {
    Object& o = s.create(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    Light* l = o.add<Light>();
    l->type = type;
    l->color = color;
    l->intensity = intensity;
    l->range = range;
    return *l;
}

} // namespace

void build(Scene& s) {
    RenderSettings& settings = s.service<RenderSettings>();
    settings.ambientLight = Color(0.06f, 0.06f, 0.08f, 1);
    settings.fog = true;
    settings.fogColor = kFogColor;
    settings.fogStartDistance = 12;
    settings.fogEndDistance = 45;
    settings.sky = SkyMode::Color;
    settings.skyColor = Color(0.05f, 0.05f, 0.15f, 1);

    Object& cam = s.create("Main Camera");
    cam.setTag(std::string(Camera::kMainCameraTag));
    cam.transform().setPosition({0, 1.6f, -6});
    cam.add<Camera>()->farClipPlane = 200;

    const auto box = primitives::box();
    shape(s, "Floor", primitives::plane(200, 40), {0, 0, 60}, glm::vec3(1), shaders::kDiffuse,
          Color(0.6f, 0.6f, 0.6f, 1));
    shape(s, "FarWall", box, {0, 30, 70}, {140, 60, 1}, shaders::kDiffuse, Color::white());
    shape(s, "LitWall", box, {-3, 1.5f, 4}, {4, 3, 0.3f}, shaders::kDiffuse,
          Color(0.9f, 0.9f, 0.9f, 1));
    shape(s, "UnlitWall", box, {3, 1.5f, 4}, {4, 3, 0.3f}, shaders::kDiffuse,
          Color(0.9f, 0.9f, 0.9f, 1));
    shape(s, "SelfLitSphere", primitives::sphere(), {0, 3.6f, 4}, glm::vec3(1.2f),
          shaders::kSelfIlluminDiffuse, Color(0.8f, 0.6f, 0.1f, 1));
    Object& glow = shape(s, "EmissiveCylinder", primitives::cylinder(), {-6.5f, 1, 3}, {1, 1, 1},
                         shaders::kDiffuseEmission, Color(0.3f, 0.3f, 0.3f, 1));
    glow.get<MeshRenderer>()->material().setColor(Material::kEmitColor, Color(0.1f, 0.5f, 0.9f, 1));
    shape(s, "VertexLitCapsule", primitives::capsule(), {7.5f, 1, 3}, glm::vec3(1),
          shaders::kVertexLit, Color(0.9f, 0.9f, 0.9f, 1));
    shape(s, "GlassBox", box, {-1.4f, 1.2f, 1.5f}, glm::vec3(1), shaders::kTransparentDiffuse,
          Color(1, 0.2f, 0.2f, 0.5f));

    light(s, "Flashlight", LightType::Spot, {-3, 1.6f, -2}, {0, 0, 0}, Color(1, 0.95f, 0.85f, 1),
          1.6f, 14)
        .spotAngle = 60;
    light(s, "CapsuleLamp", LightType::Point, {8.5f, 2.5f, 1.5f}, {0, 0, 0},
          Color(0.5f, 0.7f, 1, 1), 2, 3.5f);

    Object& laser = s.create("Laser");
    LineRenderer* line = laser.add<LineRenderer>();
    line->positions = {{-8, 0.4f, 0}, {8, 0.4f, 0}};
    line->startWidth = line->endWidth = 0.08f;
    line->setColor(Color(1, 0.1f, 0.1f, 0.9f));

    Object& spot = s.create("FloorSpot");
    spot.transform().setPosition({3, 4, 1});
    spot.transform().setEulerAngles({90, 0, 0}); // looking down
    Projector* projector = spot.add<Projector>();
    projector->fieldOfView = 25;
    projector->setColor(Color(0.1f, 0.9f, 0.2f, 0.8f));

    s.create("Panel").add<TestPanel>();
}

void registerScene(SceneRegistry& registry) {
    registry.add(std::string(kSceneName), build);
}

} // namespace creak::render_test
