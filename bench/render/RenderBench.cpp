// Frame time and draw calls for a room full of boxes: 3,000 boxes on a 55 x 55 grid
// under 4 lights (a directional one, two points and a spot), seen from above at
// 1280x720. Run with SDL_VIDEODRIVER=offscreen for Mesa's software GLES.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace creak {
namespace {

constexpr int kBoxes = 3000;
constexpr int kSide = 55;

void buildBoxes(Scene& s, int materialCount) {
    Object& cam = s.create("Main Camera");
    cam.setTag(std::string(Camera::kMainCameraTag));
    cam.transform().setPosition({0, 40, -45});
    cam.transform().setEulerAngles({45, 0, 0});
    cam.add<Camera>()->fieldOfView = 70;

    const auto mesh = primitives::box();
    // A handful of shared materials, as a house has, lets alike boxes share
    // instanced draws; one material each is the worst case of one draw per box.
    std::vector<MaterialPtr> materials;
    for (int i = 0; i < materialCount; ++i) {
        auto m = std::make_shared<Material>(i % 2 ? shaders::kVertexLit : shaders::kDiffuse);
        m->color = Color(0.4f + 0.07f * float(i % 8), 0.6f, 0.8f - 0.05f * float(i % 8), 1);
        materials.push_back(m);
    }
    // 0: the house's eight textured materials by name, tiled in world space.
    const char* named[] = {"wood",  "wallpaper", "tiles",  "concrete",
                           "brick", "rock",      "gravel", "grass"};
    for (int i = 0; i < kBoxes; ++i) {
        Object& o = s.create("Box");
        o.transform().setPosition(
            {float(i % kSide - kSide / 2) * 1.5f, 0.5f, float(i / kSide - kSide / 2) * 1.5f});
        o.add<MeshFilter>()->mesh = mesh;
        MeshRenderer* r = o.add<MeshRenderer>();
        if (materialCount > 0)
            r->setMaterial(materials[std::size_t(i) % materials.size()]);
        else
            r->setSharedMaterial(named[std::size_t(i) % std::size(named)]);
    }
    const struct {
        LightType type;
        glm::vec3 at, euler;
        float range;
    } lights[] = {{LightType::Directional, {0, 10, 0}, {50, 30, 0}, 0},
                  {LightType::Point, {-15, 3, 0}, {0, 0, 0}, 20},
                  {LightType::Point, {15, 3, 10}, {0, 0, 0}, 20},
                  {LightType::Spot, {0, 8, -20}, {30, 0, 0}, 40}};
    for (const auto& l : lights) {
        Object& o = s.create("Light");
        o.transform().setPosition(l.at);
        o.transform().setEulerAngles(l.euler);
        Light* light = o.add<Light>();
        light->type = l.type;
        light->range = l.range;
        light->intensity = 0.8f;
        light->spotAngle = 50;
    }
}

void report(benchmark::State& state, const RenderStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["programChanges"] = stats.programChanges;
    state.counters["materialChanges"] = stats.materialChanges;
}

// A whole frame through the window: game frame, planning, GL drawing, swap.
void BM_Frame3000BoxesGl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    auto window = openWindow(engine, {});
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    screenOf(engine).vSyncCount = 0;
    const int materials = int(state.range(0));
    engine.scenes().add("Boxes", [materials](Scene& s) { buildBoxes(s, materials); });
    engine.loadScene("Boxes");
    for (int i = 0; i < 3; ++i)
        window->frame(1 / 60.0f); // uploads and program builds
    for (auto _ : state)
        window->frame(1 / 60.0f);
    report(state, screenOf(engine).renderStats());
}
BENCHMARK(BM_Frame3000BoxesGl)
    ->Arg(0)
    ->Arg(8)
    ->Arg(kBoxes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame planned without drawing: culling, light choice and sorting only.
void BM_Plan3000Boxes(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Boxes", [](Scene& s) { buildBoxes(s, 8); });
    engine.loadScene("Boxes");
    auto renderer = makeNullRenderer();
    const Screen screen;
    for (auto _ : state)
        renderer->render(*engine.scene(), {1280, 720}, screen);
    report(state, renderer->stats());
}
BENCHMARK(BM_Plan3000Boxes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace creak
