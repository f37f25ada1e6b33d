#include "PlayerFixture.h"

#include "PlayerProbes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FixedTouchField.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/LexFirstPersonController.h"
#include "player/PlayerRagdollTemplate.h"

#include <cmath>
#include <memory>

namespace creak::test {

namespace {

// The capsule: 2.55 high around a centre 0.52 above the body origin, so the feet are
// 0.755 below the origin.
constexpr float kFeetBelowOrigin = 0.755f;

Object& block(Scene& s, const char* name, glm::vec3 centre, glm::vec3 size, const char* tag,
              Color color) {
    Object& o = s.create(name);
    o.setTag(tag);
    o.transform().setPosition(centre);
    o.transform().setLocalScale(size);
    o.add<BoxCollider>();
    o.add<MeshFilter>()->mesh = primitives::box();
    auto material = std::make_shared<Material>(shaders::kDiffuse, name);
    material->color = color;
    o.add<MeshRenderer>()->setMaterial(material);
    return o;
}

void buildGround(Scene& s) {
    const Color grey(0.55f, 0.55f, 0.58f, 1);
    block(s, "Floor", {0, -0.5f, 0}, {80, 1, 80}, "floor", grey);
    block(s, "Gravel", {-17, 0.01f, 0}, {6, 0.02f, 10}, "grus", Color(0.5f, 0.42f, 0.3f, 1));
    block(s, "LedgeLow", {10, 1.5f, 0}, {4, 3, 4}, "floor", Color(0.6f, 0.5f, 0.5f, 1));
    block(s, "LedgeMid", {20, 3.75f, 0}, {4, 7.5f, 4}, "floor", Color(0.5f, 0.6f, 0.5f, 1));
    block(s, "LedgeHigh", {30, 6, 0}, {4, 12, 4}, "floor", Color(0.5f, 0.5f, 0.6f, 1));
    for (int i = 0; i < 5; ++i) {
        const float top = 0.08f * float(i + 1);
        block(s, "Step", {-30, top / 2, 6 + 0.25f * float(i)}, {3, top, 6 - 0.5f * float(i)},
              "floor", Color(0.6f, 0.6f, 0.55f, 1));
    }
    Object& sun = s.create("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    Light* light = sun.add<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    RenderSettings& settings = s.service<RenderSettings>();
    settings.ambientLight = Color(0.35f, 0.35f, 0.4f, 1);
    settings.sky = SkyMode::Color;
    settings.skyColor = Color(0.2f, 0.22f, 0.3f, 1);
}

void buildStandIns(Scene& s) {
    s.create("GameController").add<TestGameFlags>();
    s.create("soundEffects").add<TestSoundBank>();
    for (const char* enemy : {"Bob", "Buck", "Hexala", "Grandpa"})
        s.create(enemy).add<TestEnemy>();
    Object& ragdoll = makePlayerRagdollTemplate(s, "PlayerRagdoll");
    for (const char* part : {"Pelvis/Chest", "Pelvis/Chest/Head"})
        ragdoll.transform().find(part)->object().add<TestRagdollPart>();
}

// A disc picture for the pad, the knob and the buttons: white, soft at the rim.
std::shared_ptr<const ImageData> disc(float ringWidth) {
    auto image = std::make_shared<ImageData>();
    constexpr int kSize = 128;
    image->width = image->height = kSize;
    image->name = "disc";
    image->pixels.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (float(x) + 0.5f) / kSize * 2 - 1,
                        dy = (float(y) + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float edge = std::clamp((1 - r) * kSize / 2, 0.0f, 1.0f);
            const float ring = r > 1 - ringWidth ? 1.0f : 0.45f;
            const std::size_t i = std::size_t(y * kSize + x) * 4;
            image->pixels[i] = image->pixels[i + 1] = image->pixels[i + 2] = 255;
            image->pixels[i + 3] = std::uint8_t(255 * edge * ring);
        }
    return image;
}

Object& element(Scene& s, const char* name, Object& parent, glm::vec2 anchorMin,
                glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    Object& o = s.create(name, &parent.transform());
    auto* rt = o.add<RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

Image& image(Object& o, Color color, std::shared_ptr<const ImageData> sprite = nullptr) {
    Image* img = o.add<Image>();
    img->color = color;
    if (sprite) img->setSprite(std::move(sprite));
    return *img;
}

void label(Scene& s, Object& button, const char* text) {
    Text* t = element(s, "Label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0}).add<Text>();
    t->text = text;
    t->fontSize = 26;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color(1, 1, 1, 0.8f);
    t->raycastTarget = false;
}

Button& button(Scene& s, const char* name, Object& group, glm::vec2 position, float size,
               const char* text, const std::shared_ptr<const ImageData>& sprite) {
    Object& o = element(s, name, group, {1, 0}, {1, 0}, position, {size, size});
    image(o, Color(1, 1, 1, 0.35f), sprite);
    label(s, o, text);
    return *o.add<Button>();
}

// The on-screen controls for a phone held in landscape, on the 1280x720 reference
// canvas: the life bar top left, the walking pad bottom left, the look area over the
// right half, jump and crouch buttons bottom right.
void buildControls(Scene& s, LexFirstPersonController& player) {
    Object& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    const auto pad = disc(0.06f), solid = disc(0.1f);

    Object& bar = element(s, "LifeBar", canvas, {0, 1}, {0, 1}, {200, -50}, {320, 30});
    image(bar, Color(0, 0, 0, 0.45f)).raycastTarget = false;
    Object& fill = element(s, "LifeLine", bar, {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    Image& life = image(fill, Color(0.8f, 0.1f, 0.1f, 0.9f));
    life.raycastTarget = false;
    player.LifeLine = &life;

    Object& group =
        element(s, "DifferentSpritesAndButtons", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    player.DifferentSpritesAndButtons = group;

    Object& look = element(s, "LookArea", group, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    image(look, Color(1, 1, 1, 0));
    player._FixedTouchField = look.add<FixedTouchField>();

    Object& padObject = element(s, "WalkingPad", group, {0, 0}, {0, 0}, {230, 230}, {320, 320});
    Image& padImage = image(padObject, Color(1, 1, 1, 0.3f), pad);
    Object& knobObject =
        element(s, "Knob", padObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
    Image& knob = image(knobObject, Color(1, 1, 1, 0.5f), solid);
    knob.raycastTarget = false;
    Joystick* joystick = padObject.add<Joystick>();
    joystick->jsContainer = &padImage;
    joystick->joystick = &knob;
    player.joystick = joystick;

    Button& jump = button(s, "JumpButton", group, {-140, 150}, 170, "JUMP", solid);
    jump.onClickTargets = {Ref<Component>(&player)};
    jump.onClickOperations = {"Jump"};
    player.jumpGUI = jump.object();

    Button& crouch = button(s, "CrouchButton", group, {-340, 110}, 150, "CROUCH", solid);
    crouch.onClickTargets = {Ref<Component>(&player)};
    crouch.onClickOperations = {"crouchcheck"};
    crouch.object().add<TestCrouchButton>();
    player.crouchHolder = crouch.object();
}

void buildPlayer(Scene& s) {
    Object& body = s.create("Player");
    body.setTag("Player");
    body.transform().setPosition(standingAt({0, 0, -10}));
    auto* capsule = body.add<CharacterController>();
    capsule->height = 2.55f;
    capsule->radius = 0.4f;
    capsule->center = {0, 0.52f, 0};
    auto* player = body.add<LexFirstPersonController>();
    body.add<TestCaughtScenes>();
    player->controller = capsule;
    player->player = body;

    Object& pivot = s.create("CameraPivot", &body.transform());
    pivot.transform().setLocalPosition({0, 1.356f, 0});
    Object& shake = s.create("cameraShakeAnim", &pivot.transform());
    auto* shakeAnim = shake.add<Animation>();
    shakeAnim->clips = {LexFirstPersonController::kLandClip};
    shakeAnim->playAutomatically = false;
    Object& bob = s.create("headBob", &shake.transform());
    auto* bobAnim = bob.add<Animation>();
    bobAnim->clips = {Footsteps::kHeadBob, Footsteps::kHeadBobInjured,
                      Footsteps::kHeadBobBadlyInjured, Footsteps::kIdle};
    bobAnim->playAutomatically = false;
    Object& camera = s.create("Main Camera", &bob.transform());
    camera.setTag(std::string(Camera::kMainCameraTag));
    camera.add<Camera>()->nearClipPlane = 0.05f;
    camera.add<AudioSource>()->playOnAwake = false;
    auto* cameraAnim = camera.add<Animation>();
    cameraAnim->clips = {LexFirstPersonController::kFallClip, LexFirstPersonController::kRiseClip};
    cameraAnim->playAutomatically = false;
    auto* steps = camera.add<Footsteps>();
    steps->player = body;
    steps->headBob = bob;
    steps->footstepConcrete = {"footstep_concrete_1", "footstep_concrete_2", "footstep_concrete_3",
                               "footstep_concrete_4"};
    steps->footstepConcreteSticky = {"footstep_sticky_1", "footstep_sticky_2", "footstep_sticky_3",
                                     "footstep_sticky_4"};
    steps->footstepGrus = {"footstep_gravel_1", "footstep_gravel_2", "footstep_gravel_3",
                           "footstep_gravel_4"};
    steps->footstepWater = {"footstep_water_1", "footstep_water_2", "footstep_water_3"};

    Object& ground = s.create("checkGround", &body.transform());
    ground.transform().setLocalPosition({0, 0.327f, 0});
    Object& spawn = s.create("playerRagdollSpawnPoint", &body.transform());
    spawn.transform().setLocalPosition({0, -0.7788f, 0});
    Object& falling = s.create("fallingSound", &body.transform());
    falling.add<AudioSource>()->loop = true;
    falling.setActive(false);

    player->CameraPivot = pivot;
    player->cameraShakeAnim = shake;
    player->playerCamera = camera;
    player->checkGround = ground;
    player->playerRagdollSpawnPoint = spawn;
    player->fallingSound = falling;
    player->soundEffect = s.find("soundEffects");
    player->gameController = s.find("GameController");
    player->Bob = s.find("Bob");
    player->Buck = s.find("Buck");
    player->Hexala = s.find("Hexala");
    player->Grandpa = s.find("Grandpa");
    player->playerRagdoll = s.findTemplate("PlayerRagdoll");
    steps->soundEffect = player->soundEffect;
    buildControls(s, *player);
}

} // namespace

glm::vec3 standingAt(glm::vec3 feet) {
    return feet + glm::vec3(0, kFeetBelowOrigin + 0.01f, 0);
}

void buildPlayerYard(Scene& scene) {
    buildGround(scene);
    buildStandIns(scene);
    buildPlayer(scene);
}

void registerPlayerScenes(Engine& engine) {
    ClipLibrary& clips = ClipLibrary::forEngine(engine);
    if (!clips.find(LexFirstPersonController::kFallClip))
        clips.loadFile(findAssetsFolder() / "clips" / "player.clip");
    engine.scenes().add(kPlayerYard, buildPlayerYard);
}

} // namespace creak::test
