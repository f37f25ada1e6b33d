/*
 * Builds an engine with a fixed seed, loads the player's yard and looks up the body and its
 * controller, so a test starts with both at hand. A test feeds input to the engine, advances it
 * with the frame helpers, then reads the controller or other objects by name.
 */
#pragma once

#include "PlayerFixture.h"
#include "PlayerProbes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "player/FixedTouchField.h"
#include "player/Joystick.h"
#include "player/LexFirstPersonController.h"

#include <gtest/gtest.h>

namespace creak::test {

// The player's fixture scene, run one physics step a frame.
class PlayerTest : public ::testing::Test {
  protected:
    PlayerTest() : engine(config()) {
        registerPlayerScenes(engine);
        engine.loadScene(kPlayerYard);
        scene = engine.scene();
        body = scene->find("Player");
        player = body->get<LexFirstPersonController>();
    }
    static EngineConfig config() {
        EngineConfig c;
        c.seed = 1;
        return c;
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // Rounds to whole frames: 0.2f / 0.02f can land just under 10, and a plain cast would then
    // lose a frame.
    void seconds(float s) { frames(int(std::lround(s / 0.02f))); }
    // Active or not, the first of that name.
    Object& object(const char* name) {
        for (const auto& o : scene->objects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *body;
    }
    template <class T> T& on(const char* name) { return *object(name).get<T>(); }

    Engine engine;
    Scene* scene = nullptr;
    Object* body = nullptr;
    LexFirstPersonController* player = nullptr;
};

} // namespace creak::test
