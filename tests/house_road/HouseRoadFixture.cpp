/*
 * Registers the house scene with one extra body that can fall, and turns that body's hard landings
 * on a floor into object noises. A landing goes through onCollisionEnter, which fills an
 * ObjectNoise from the game controller and the marker template, hands it to raiseObjectNoise and
 * counts it. This relies on the controller reference and the templates folder that buildHouseRoad
 * sets up.
 */
#include "HouseRoadFixture.h"

#include "app/GameSetup.h"
#include "enemies/ObjectNoise.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/SceneLoader.h"

namespace creak::test {

namespace {

constexpr const char* kFloorTag = "floor";
// Slower contacts are the body settling, not a fall.
constexpr float kImpactSpeed = 1;
const glm::vec3 kParked{10, 3, 44};

void buildHouseRoad(Scene& scene) {
    const std::filesystem::path assets = findAssetsFolder();
    SceneLoadOptions options;
    options.templateFolder = assets / "templates";
    const SceneLoadResult result = loadSceneFile(scene, assets / "scenes" / "Scene.scene", options);
    // Load errors are logged and the build goes on, so the cup is added even to a house that
    // loaded with errors.
    for (const SceneError& e : result.errors)
        log::error(e.text());
    Object& cup = scene.create("DroppedCup");
    cup.transform().setPosition(kParked);
    cup.add<BoxCollider>()->size = {0.15f, 0.15f, 0.15f};
    auto* body = cup.add<Rigidbody>();
    body->mass = 0.3f;
    body->setKinematic(true);
    // Looked up after the load, which is what puts the house's objects into the scene.
    cup.add<TestDroppedObject>()->gameController = scene.find("GameController");
}

} // namespace

void TestDroppedObject::onCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->object().compareTag(kFloorTag)) return;
    // Only the vertical part counts: -3 raises a noise, -0.5 is dropped, and exactly -1 still
    // passes.
    if (collision.relativeVelocity.y > -kImpactSpeed) return;
    ObjectNoise noise = ObjectNoise::from(gameController.get());
    noise.position = transform().position();
    noise.spawnObject = scene().findTemplate(markerNames(MarkerKind::ObjectNoise).templateName);
    raiseObjectNoise(scene(), noise);
    ++noises;
}

void registerHouseRoad(Engine& engine) {
    setUpGame(engine);
    engine.scenes().add(kHouseRoad, buildHouseRoad);
}

namespace {

const auto reflectDroppedObject = Type<TestDroppedObject>("TestDroppedObject")
                                      .field("gameController", &TestDroppedObject::gameController)
                                      .field("noises", &TestDroppedObject::noises);

} // namespace

} // namespace creak::test
