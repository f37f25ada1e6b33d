#include "HuntFixtures.h"

#include "enemies/EnemyAIBob.h"
#include "enemies/EnemyAIBuck.h"
#include "enemies/EnemyHearObjectCheck.h"
#include "enemies/ObjectNoise.h"
#include "game_flow/StartNewDay.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Registry.h"

#include <cmath>

namespace creak::test {

namespace {

constexpr const char* kClips[]{"idle", "Walk", "Look", "Hit"};
constexpr const char* kDoorClips[]{"HouseDoorOpen", "HouseDoorLocked", "GallerDoorOpen",
                                   "LockerDoorOpen", "soprumsDoorOpen"};

HouseEnemyAI& houseEnemy(Scene& s, HouseEnemyAI& ai, const char* eyeName, glm::vec3 at) {
    Object& body = ai.object();
    body.transform().setPosition(at);
    auto* agent = body.add<NavMeshAgent>();
    auto* anim = body.add<Animation>();
    anim->clips.assign(std::begin(kClips), std::end(kClips));
    anim->clip = "idle";
    Object& doorRay = s.create("DoorRay", &body.transform());
    doorRay.transform().setLocalPosition({0, 1, 0.3f});
    ai.doorRay = doorRay;
    Object& eye = s.create(eyeName, &body.transform());
    eye.transform().setLocalPosition({0, 1.6f, 0});
    ai.navComponent = agent;
    ai.eye = eye;
    ai.RotateRay = eye;
    ai.animationHolder = body;
    ai.walkSpeed = 3;
    ai.attackDistance = 3;
    return ai;
}

void buildHuntYard(Scene& s) {
    s.service<Navigation>().setCache({});
    s.service<Navigation>().setLayerMask(~layers::maskOf(kDoorLayer));
    for (const char* clip : kDoorClips)
        s.service<AnimationSystem>().library().add(AnimationClip{clip, 1, WrapMode::Once});
    for (const char* clip : kClips)
        s.service<AnimationSystem>().library().add(AnimationClip{clip, 1, WrapMode::Loop});
    Object& floor = s.create("Floor");
    floor.transform().setPosition({0, -0.15f, 0});
    floor.add<BoxCollider>()->size = {40, 0.3f, 40};
    floor.setTag("floor");

    std::vector<Ref<Object>> waypoints;
    for (int i = 0; i < kWaypoints; ++i) {
        Object& w = s.create("Waypoint" + std::to_string(i + 1));
        w.transform().setPosition(waypointPosition(i));
        waypoints.emplace_back(w);
    }

    Object& controller = s.create("GameController");
    auto* game = controller.add<StartNewDay>();
    game->setEnabled(false);
    game->gameController = controller;
    controller.add<EnemyHearObjectCheck>()->gameController = controller;
    controller.add<TestInventory>();

    Object& player = s.create("Player");
    player.setTag("Player");
    player.transform().setPosition({0, 0, -16});
    player.add<TestTakeFlags>();
    player.setLayer(kDoorLayer);
    auto* body = player.add<BoxCollider>();
    body->size = {0.8f, 1.8f, 0.8f};
    body->center = {0, 0.9f, 0};
    Object& playerPos = s.create("PlayerPos", &player.transform());
    playerPos.transform().setLocalPosition({0, 1.6f, 0});

    Object& music = s.create("HuntMusicHolder");
    music.add<TestHuntMusic>();

    auto& bob = houseEnemy(s, *s.create("Bob").add<EnemyAIBob>(), "BobEye", {0, 0, 0});
    auto& buck = houseEnemy(s, *s.create("Buck").add<EnemyAIBuck>(), "BuckEye", {8, 0, 0});
    for (HouseEnemyAI* ai : {static_cast<HouseEnemyAI*>(&bob), static_cast<HouseEnemyAI*>(&buck)}) {
        ai->gameController = controller;
        ai->player = player;
        ai->Player = player;
        ai->playerPos = playerPos;
        ai->nav = waypoints;
        ai->bob = bob.object();
        ai->buck = buck.object();
        ai->huntMusicHolder = music;
    }
    Object& ragdoll = s.createTemplate("BobParentRagdoll");
    ragdoll.add<TestRagdollFade>();
    bob.forceRagdoll = ragdoll;
    bob.disaper = s.create("BobBody", &bob.transform());
    Ref<Object>* texts[]{&bob.goneNormalShotText, &bob.goneEasyShotText, &bob.goneHardShotText,
                         &bob.goneExtremeShotText, &bob.goneImpossibleShotText};
    const char* names[]{"bobGoneNormalShotText", "bobGoneEasyShotText", "bobGoneHardShotText",
                        "bobGoneExtremeShotText", "bobGoneImpossibleShotText"};
    for (int i = 0; i < 5; ++i) {
        *texts[i] = s.create(names[i]);
        (*texts[i])->setActive(false);
    }
    game->Bob = bob.object();
    game->Buck = buck.object();

    Object& marker = s.createTemplate("TempNavObjects");
    marker.setTag("noiseobject");
    auto* spot = s.create("NoiseSpot").add<TestNoiseSpot>();
    spot->gameController = controller;
    spot->spawnObject = marker;
}

} // namespace

glm::vec3 waypointPosition(int index) {
    const float a = float(index) * 2 * float(M_PI) / kWaypoints;
    return {kWaypointRing * std::sin(a), 0, kWaypointRing * std::cos(a)};
}

void TestTakeFlags::update() {
    if (bobTakePlayer) ++bobTakes;
    if (buckTakePlayer) ++buckTakes;
    bobTakePlayer = buckTakePlayer = false;
}

void TestNoiseSpot::makeNoise() {
    ObjectNoise noise = ObjectNoise::from(gameController.get());
    noise.position = transform().position();
    noise.spawnObject = spawnObject.get();
    raiseObjectNoise(scene(), noise);
}

Object& addDoor(Scene& s, const char* tag, glm::vec3 at) {
    Object& door = s.create("Door");
    door.setTag(tag);
    door.setLayer(kDoorLayer);
    door.transform().setPosition(at);
    door.add<BoxCollider>()->size = {4, 2.5f, 0.2f};
    door.add<Animation>()->clips.assign(std::begin(kDoorClips), std::end(kDoorClips));
    return door;
}

void registerHuntFixtures(Engine& engine) {
    engine.scenes().add(kHuntYard, buildHuntYard);
}

namespace {

const auto reflectTakeFlags = Type<TestTakeFlags>("TestTakeFlags")
                                  .field("bobTakePlayer", &TestTakeFlags::bobTakePlayer)
                                  .field("buckTakePlayer", &TestTakeFlags::buckTakePlayer)
                                  .field("hexalaTakePlayer", &TestTakeFlags::hexalaTakePlayer)
                                  .field("granpaTakePlayer", &TestTakeFlags::granpaTakePlayer)
                                  .field("bobTakes", &TestTakeFlags::bobTakes)
                                  .field("buckTakes", &TestTakeFlags::buckTakes);

const auto reflectNoiseSpot = Type<TestNoiseSpot>("TestNoiseSpot")
                                  .field("gameController", &TestNoiseSpot::gameController)
                                  .field("spawnObject", &TestNoiseSpot::spawnObject)
                                  .op("makeNoise", &TestNoiseSpot::makeNoise);

const auto reflectRagdollFade = Type<TestRagdollFade>("TestRagdollFade")
                                    .field("addForce", &TestRagdollFade::addForce)
                                    .field("addForceGrandpa", &TestRagdollFade::addForceGrandpa);

const auto reflectInventory =
    Type<TestInventory>("TestInventory").field("ghostellaMaskOn", &TestInventory::ghostellaMaskOn);

const auto reflectHuntMusic = Type<TestHuntMusic>("TestHuntMusic")
                                  .field("huntByBob", &TestHuntMusic::huntByBob)
                                  .field("huntByBuck", &TestHuntMusic::huntByBuck);

} // namespace

} // namespace creak::test
