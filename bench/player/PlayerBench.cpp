// The per-frame cost of the player's components: one 0.02 s frame of the player's
// fixture yard with the player walking and looking around, against the same frame with
// the controller, the walking pad, the look area and the footsteps switched off.
#include "PlayerFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "player/FixedTouchField.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/LexFirstPersonController.h"

#include <benchmark/benchmark.h>

using namespace creak;

namespace {

void walkAndLook(benchmark::State& state, bool playerOn) {
    EngineConfig config;
    config.seed = 1;
    Engine engine(config);
    test::registerPlayerScenes(engine);
    engine.loadScene(test::kPlayerYard);
    Scene& scene = *engine.scene();
    if (!playerOn) {
        scene.findComponent<LexFirstPersonController>()->setEnabled(false);
        scene.findComponent<Joystick>()->setEnabled(false);
        scene.findComponent<FixedTouchField>()->setEnabled(false);
        scene.findComponent<Footsteps>()->setEnabled(false);
    }
    Input& input = engine.input();
    input.pressMouse(1);
    long frame = 0;
    for (auto _ : state) {
        // Walk a square in the open yard and keep turning, so every step moves the capsule.
        input.releaseAll();
        input.pressMouse(1);
        input.pressKey((frame / 50) % 2 == 0 ? Key::W : Key::S);
        input.mouseMotion({3, (frame / 25) % 2 == 0 ? 1.0f : -1.0f});
        engine.frame(0.02f);
        ++frame;
    }
}

void FrameWithPlayer(benchmark::State& state) {
    walkAndLook(state, true);
}
void FrameWithoutPlayer(benchmark::State& state) {
    walkAndLook(state, false);
}

} // namespace

BENCHMARK(FrameWithPlayer);
BENCHMARK(FrameWithoutPlayer);
