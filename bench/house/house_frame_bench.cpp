// Frame time of the house at 1280x720 through the window, from three places, with the
// draw calls a frame takes. Run with SDL_VIDEODRIVER=offscreen for Mesa's software GLES.

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <glm/vec3.hpp>

namespace creak {
namespace {

struct Viewpoint {
    glm::vec3 at;
    float yaw;
};

// The player's root stands 1.3 above the floor; the camera looks from its pivot.
const Viewpoint kViewpoints[] = {
    {{12, 1.3f, 1.2f}, 0},   // entrance hall, towards the dining door
    {{8.6f, 1.3f, 13}, -50}, // kitchen, across Bob's table
    {{7.3f, -4, 4.8f}, -35}, // cellar cage room, through the bars
};

void BM_HouseFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    auto window = openWindow(engine, {});
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    screenOf(engine).vSyncCount = 0;
    const Viewpoint view = kViewpoints[state.range(0)];
    engine.scenes().add("House", [view](Scene& s) {
        loadSceneFile(s, findAssetsFolder() / "scenes" / "Scene.scene",
                      {findAssetsFolder() / "templates"});
        if (Object* player = s.find("Player")) {
            player->transform().setPosition(view.at);
            player->transform().setEulerAngles({0, view.yaw, 0});
        }
    });
    engine.loadScene("House");
    for (int i = 0; i < 3; ++i)
        window->frame(1 / 60.0f); // uploads and program builds
    for (auto _ : state)
        window->frame(1 / 60.0f);
    const RenderStats& stats = screenOf(engine).renderStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_HouseFrame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace creak
