/*
 * Builds the two scenes that the enemy tests and the scenario runner load by name. The builders
 * are only registered here and run when a scene is loaded, so each load starts from new objects.
 * Within a builder the objects come first and the references between them are filled in
 * afterwards.
 */
#include "EnemyFixtures.h"

#include "EnemyStandIns.h"
#include "enemies/EnemyEye.h"
#include "enemies/EnemyHearObjectCheck.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace creak::test {

namespace {

void buildNoiseHouse(Scene& s) {
    Object& controller = s.create("GameController");
    auto* game = controller.add<StartNewDay>();
    game->setEnabled(false);
    controller.add<EnemyHearObjectCheck>()->gameController = controller;
    game->gameController = controller;
    game->Bob = s.create("Bob");
    game->Buck = s.create("Buck");
    game->hexala = s.create("Hexala");
    game->granpa = s.create("Grandpa");
    for (const Ref<Object>& enemy : {game->Bob, game->Buck, game->hexala, game->granpa})
        enemy->add<TestHouseEnemy>();
    game->spiderMom = s.create("SpiderMom");
    game->spiderMom->add<TestSpider>();
    auto* maker = s.create("NoiseMaker").add<TestNoiseMaker>();
    maker->GameController = controller;
    maker->spawnObject = s.createTemplate("TempNavObjects");
    // The tag sits on the template so that the markers made from it carry it, and it is what tells
    // object noise from Grandpa's markers.
    maker->spawnObject->setTag("noiseobject");
    maker->spawnObjectGrandpa = s.createTemplate("TempNavObjectsGranpa");
    maker->spawnObjectGrandpa->setTag("noiseobjectgranpa");
}

// Returns the new object so that the caller can go on to tag it or switch it off.
Object& box(Scene& s, const char* name, glm::vec3 centre, glm::vec3 size) {
    Object& o = s.create(name);
    o.transform().setPosition(centre);
    o.add<BoxCollider>()->size = size;
    return o;
}

void buildEyeYard(Scene& s) {
    Object& controller = s.create("GameController");
    controller.add<StartNewDay>()->setEnabled(false);

    Object& crouch = s.create("CrouchButton");
    crouch.add<TestCrouch>();

    Object& player = box(s, "Player", kEyePosition + glm::vec3(0, 0, 10), {0.8f, 2, 0.8f});
    player.setTag("Player");
    // A child of the player without an offset of its own, so it stays at the player's centre when
    // a test moves him.
    Object& sight = s.create("PlayerSight", &player.transform());
    box(s, "Wall", kEyePosition + glm::vec3(0, 0, 5), {4, 4, 0.2f}).setActive(false);
    // Spans 7.5 to 8.5 units from the eye, behind the wall at 5 and in front of the player, whose
    // near side is at 9.6. As a trigger it is not solid.
    Object& hide = box(s, "HideSpot", kEyePosition + glm::vec3(0, 0, 8), {3, 3, 1});
    hide.get<BoxCollider>()->isTrigger = true;
    hide.add<TestHideSpot>();
    hide.setActive(false);

    Object& bob = s.create("Bob");
    bob.add<TestHouseEnemy>();
    Object& eye = s.create("BobEye", &bob.transform());
    eye.transform().setPosition(kEyePosition);
    auto* camera = eye.add<Camera>();
    camera->fieldOfView = 80;
    // The camera is switched off, but its 80 degrees still define the view that the eye tests
    // measure against.
    camera->setEnabled(false);
    auto* e = eye.add<EnemyEye>();
    e->gameController = controller;
    e->myTransform = eye;
    e->target = sight;
    e->bob = bob;
    e->Bob = true;
    e->playerCrouch = crouch;
}

} // namespace

void registerEnemyFixtures(Engine& engine) {
    engine.scenes().add(kNoiseHouse, buildNoiseHouse);
    engine.scenes().add(kEyeYard, buildEyeYard);
}

} // namespace creak::test
