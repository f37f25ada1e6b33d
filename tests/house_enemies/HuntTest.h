#pragma once

#include "HuntFixtures.h"
#include "enemies/EnemyAIBob.h"
#include "enemies/EnemyAIBuck.h"
#include "enemies/EnemyEye.h"
#include "enemies/EnemyHearObjectCheck.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace creak::test {

// The hunt yard loaded in an engine of its own, with frames of one physics step.
inline constexpr float kStep = 0.02f;

class HouseEnemyTest : public ::testing::Test {
  protected:
    HouseEnemyTest() : engine(EngineConfig{true, {}, 7}) {
        registerHuntFixtures(engine);
        engine.loadScene(kHuntYard);
    }

    Scene& scene() { return *engine.scene(); }
    Object& object(std::string_view name) { return *scene().find(name); }
    EnemyAIBob& bob() { return *object("Bob").get<EnemyAIBob>(); }
    EnemyAIBuck& buck() { return *object("Buck").get<EnemyAIBuck>(); }
    NavMeshAgent& agent(HouseEnemyAI& ai) { return *ai.navComponent; }
    TestTakeFlags& takes() { return *object("Player").get<TestTakeFlags>(); }
    StartNewDay& game() { return *object("GameController").get<StartNewDay>(); }
    EnemyHearObjectCheck& check() { return *object("GameController").get<EnemyHearObjectCheck>(); }

    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i)
            engine.frame(kStep);
    }
    // Runs until `done` holds, at most `limit` seconds; false when it never did.
    bool runUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return true;
            engine.frame(kStep);
        }
        return done();
    }
    // Keeps Bob seeing the player, as his eye would, for a while.
    void seeFor(HouseEnemyAI& ai, float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) {
            ai.seePlayer = true;
            engine.frame(kStep);
        }
    }
    // Gives Bob his real eye (with Buck out of the way), looking at the player's sight point.
    EnemyEye& giveBobHisEye() {
        object("Buck").setActive(false);
        Object& eyeObject = object("BobEye");
        auto* camera = eyeObject.add<Camera>();
        camera->fieldOfView = 80;
        camera->setEnabled(false);
        auto* eye = eyeObject.add<EnemyEye>();
        eye->gameController = object("GameController");
        eye->myTransform = eyeObject;
        eye->target = object("PlayerPos");
        eye->bob = object("Bob");
        eye->Bob = true;
        return *eye;
    }
    int targetIndex(const HouseEnemyAI& ai) const {
        for (std::size_t i = 0; i < ai.nav.size(); ++i)
            if (ai.nav[i] == ai.target) return int(i);
        return -1;
    }

    Engine engine;
    LogCapture log;
};

} // namespace creak::test
