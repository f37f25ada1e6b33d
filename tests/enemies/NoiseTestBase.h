/*
 * Gives the noise tests a running engine with the enemy fixtures registered and the noise house
 * loaded, and short ways to reach its objects by name. The accessors look everything up in the
 * engine's current scene at each call, so they still work after a test reloads the house;
 * references taken before a reload do not.
 */
#pragma once

#include "EnemyFixtures.h"
#include "EnemyStandIns.h"
#include "enemies/EnemyHearObjectCheck.h"
#include "enemies/ObjectNoise.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace creak::test {

// The noise house loaded, with the options and producer choices a test sets.
class NoiseTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;

    NoiseTest() {
        registerEnemyFixtures(engine);
        engine.loadScene(kNoiseHouse);
    }

    Scene& scene() { return *engine.scene(); }
    Object& object(std::string_view name) { return *scene().find(name); }
    StartNewDay& game() { return *object("GameController").get<StartNewDay>(); }
    EnemyHearObjectCheck& check() { return *object("GameController").get<EnemyHearObjectCheck>(); }
    TestHouseEnemy& enemy(std::string_view name) { return *object(name).get<TestHouseEnemy>(); }
    TestSpider& spider() { return *object("SpiderMom").get<TestSpider>(); }

    // A noise of a once-falling object at `at`, from the controller's enemies.
    ObjectNoise noiseAt(glm::vec3 at) {
        // Position and both marker templates are replaced after the copy from the controller, so a
        // test picks the place and keeps the controller's enemies.
        ObjectNoise n = ObjectNoise::from(&object("GameController"));
        n.position = at;
        n.spawnObject = scene().findTemplate("TempNavObjects");
        n.spawnObjectGrandpa = scene().findTemplate("TempNavObjectsGranpa");
        return n;
    }
    std::vector<Object*> markers(MarkerKind kind) {
        return scene().findAllWithTag(markerNames(kind).tag);
    }

    Engine engine;
    LogCapture log;
};

} // namespace creak::test
