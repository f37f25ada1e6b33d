/*
 * Builds a fixed scene that puts the renderer's features side by side: the material shaders, a
 * spot and a point light, fog, a line, a projector and an interface. build() first sets the
 * scene-wide look and the camera, then places shapes, lights and effects through small helpers,
 * and adds the interface last. Positions depend on one another, since the lights are aimed at
 * particular shapes and the fog distances are measured from the camera, so moving one object can
 * change what another shows. registerScene() hands build() to the registry under the scene's name.
 */
#include "platform/render/RenderTestScene.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <glm/gtc/quaternion.hpp>

namespace creak::render_test {

namespace {

// A user-interface element under `parent`, placed by its bottom-left corner
// `min` (canvas units) from the corner of the parent that `anchor` names.
Object& element(Scene& s, const char* name, Object& parent, glm::vec2 anchor, glm::vec2 min,
                glm::vec2 size) {
    Object& o = s.create(name, &parent.transform());
    auto* rt = o.add<RectTransform>();
    // Equal anchors make a point of the parent the reference, so the element keeps its size when
    // the parent's changes, and `sizeDelta` is that whole size. The zero pivot makes
    // `anchoredPosition` place the bottom-left corner.
    rt->setAnchors(anchor, anchor);
    rt->pivot = glm::vec2(0);
    rt->anchoredPosition = min;
    rt->sizeDelta = size;
    return o;
}

// The widgets of the on-screen interface: a panel with a caption in one corner, a
// button, a toggle and a slider in the others.
void buildInterface(Scene& s) {
    Object& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    const ScreenRect r = kPanelRect;
    Object& panel = element(s, "Panel", canvas, {0, 0}, r.min, r.max - r.min);
    panel.add<Image>()->color = kPanelColor;
    Text* caption = element(s, "Caption", panel, {0, 0}, {16, 10}, {250, 70}).add<Text>();
    caption->text = "Render test";
    caption->fontSize = 36;
    caption->alignment = TextAnchor::MiddleLeft;

    // Offsets from a right or top anchor are negative and include the size: -220 + 200 and -90 +
    // 70 both leave a margin of 20.
    Object& button = element(s, "Button", canvas, {1, 1}, {-220, -90}, {200, 70});
    button.add<Image>()->color = Color(0.25f, 0.3f, 0.6f, 1);
    button.add<Button>();
    Text* label = element(s, "Label", button, {0, 0}, {0, 0}, {200, 70}).add<Text>();
    label->text = "Button";
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;

    Object& toggle = element(s, "Toggle", canvas, {0, 1}, {20, -70}, {50, 50});
    toggle.add<Image>();
    // 8 + 34 + 8 fills the toggle's 50 units, which centres the mark.
    Image* check = element(s, "Checkmark", toggle, {0, 0}, {8, 8}, {34, 34}).add<Image>();
    check->color = Color(0.1f, 0.1f, 0.1f, 1);
    toggle.add<Toggle>()->graphic = check;

    Object& slider = element(s, "Slider", canvas, {1, 0}, {-340, 40}, {300, 24});
    slider.add<Image>()->color = Color(0.4f, 0.4f, 0.4f, 1);
    Slider* volume = slider.add<Slider>();
    Object& fill = s.create("Fill", &slider.transform());
    auto* fillRect = fill.add<RectTransform>();
    // Anchored to the slider's left edge from bottom to top with no size added, the fill starts
    // with no width and the slider's full height.
    fillRect->setAnchors({0, 0}, {0, 1});
    fillRect->sizeDelta = glm::vec2(0);
    fill.add<Image>()->color = Color(0.9f, 0.7f, 0.1f, 1);
    volume->fillRect = fillRect;
    volume->setValue(0.6f);
}

// `size` scales the mesh, so it equals the dimensions just for meshes of side 1 such as the box; a
// cylinder at scale 1 is 2 high. Each shape gets a material of its own, while the mesh may be
// shared between shapes.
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

// Returns the light so that the caller can set what applies to one type alone, such as the spot
// angle.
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
    // The camera stands at z = -6, so the walls near z = 4, some 10 units away, stay clear of the
    // fog.
    settings.fogStartDistance = 12;
    settings.fogEndDistance = 45;
    settings.sky = SkyMode::Color;
    settings.skyColor = Color(0.05f, 0.05f, 0.15f, 1);

    Object& cam = s.create("Main Camera");
    cam.setTag(std::string(Camera::kMainCameraTag));
    cam.transform().setPosition({0, 1.6f, -6});
    cam.add<Camera>()->farClipPlane = 200;

    // One mesh serves the four box shapes, which differ in scale and material.
    const auto box = primitives::box();
    // 200 units centred on z = 60 reach from z = -40, behind the camera, to z = 160; 40 cells a
    // side put a vertex every 5 units.
    shape(s, "Floor", primitives::plane(200, 40), {0, 0, 60}, glm::vec3(1), shaders::kDiffuse,
          Color(0.6f, 0.6f, 0.6f, 1));
    // Its front is 75.5 units from the camera, past the fog's end at 45 but within the far plane
    // at 200, so it shows the fog colour rather than its white.
    shape(s, "FarWall", box, {0, 30, 70}, {140, 60, 1}, shaders::kDiffuse, Color::white());
    shape(s, "LitWall", box, {-3, 1.5f, 4}, {4, 3, 0.3f}, shaders::kDiffuse,
          Color(0.9f, 0.9f, 0.9f, 1));
    shape(s, "UnlitWall", box, {3, 1.5f, 4}, {4, 3, 0.3f}, shaders::kDiffuse,
          Color(0.9f, 0.9f, 0.9f, 1));
    shape(s, "SelfLitSphere", primitives::sphere(), {0, 3.6f, 4}, glm::vec3(1.2f),
          shaders::kSelfIlluminDiffuse, Color(0.8f, 0.6f, 0.1f, 1));
    Object& glow = shape(s, "EmissiveCylinder", primitives::cylinder(), {-6.5f, 1, 3}, {1, 1, 1},
                         shaders::kDiffuseEmission, Color(0.3f, 0.3f, 0.3f, 1));
    // shape() gave the renderer its own material, so this changes it in place without a copy.
    glow.get<MeshRenderer>()->material().setColor(Material::kEmitColor, Color(0.1f, 0.5f, 0.9f, 1));
    shape(s, "VertexLitCapsule", primitives::capsule(), {7.5f, 1, 3}, glm::vec3(1),
          shaders::kVertexLit, Color(0.9f, 0.9f, 0.9f, 1));
    // Stands between the camera and LitWall, so that the wall shows through it.
    shape(s, "GlassBox", box, {-1.4f, 1.2f, 1.5f}, glm::vec3(1), shaders::kTransparentDiffuse,
          Color(1, 0.2f, 0.2f, 0.5f));

    // Shares x = -3 with LitWall, whose front is 5.85 units ahead and within the range of 14;
    // UnlitWall is centred 6 units to the side.
    light(s, "Flashlight", LightType::Spot, {-3, 1.6f, -2}, {0, 0, 0}, Color(1, 0.95f, 0.85f, 1),
          1.6f, 14)
        .spotAngle = 60;
    // About 2.3 units from the capsule's centre, inside the range of 3.5, while the nearest point
    // of UnlitWall is about 4.2 away and stays out of reach.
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
    // From 4 units up, 25 degrees make a spot about 0.9 in radius on the floor, which ends well
    // before UnlitWall.
    projector->fieldOfView = 25;
    projector->setColor(Color(0.1f, 0.9f, 0.2f, 0.8f));

    buildInterface(s);
}

void registerScene(SceneRegistry& registry) {
    registry.add(std::string(kSceneName), build);
}

} // namespace creak::render_test
