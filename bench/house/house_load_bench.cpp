// Loading the house: the scene file into objects, and its navigation mesh built from
// the static colliders or read back from the cache.

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/Navigation.h"
#include "platform/scene_io/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace creak {
namespace {

std::filesystem::path houseFile() {
    return findAssetsFolder() / "scenes" / "Scene.scene";
}

void BM_LoadHouseScene(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        Scene scene(engine, "Scene");
        const SceneLoadResult result =
            loadSceneFile(scene, houseFile(), {findAssetsFolder() / "templates"});
        if (!result.ok()) state.SkipWithError("the house does not load");
        benchmark::DoNotOptimize(scene.objects().size());
    }
}
BENCHMARK(BM_LoadHouseScene)->Unit(benchmark::kMillisecond);

// cache: 0 builds from the scene's colliders, 1 reads the mesh a first build left in the cache.
void BM_HouseNavigation(benchmark::State& state) {
    const bool cached = state.range(0) == 1;
    const auto cacheDir = std::filesystem::temp_directory_path() / "creak_house_nav_bench";
    std::filesystem::remove_all(cacheDir);
    Engine engine;
    Scene scene(engine, "Scene");
    if (!loadSceneFile(scene, houseFile(), {findAssetsFolder() / "templates"}).ok()) {
        state.SkipWithError("the house does not load");
        return;
    }
    Navigation& nav = scene.service<Navigation>();
    nav.setCache(cached ? cacheDir : std::filesystem::path{}, 0);
    if (cached) nav.buildFromScene();
    for (auto _ : state) {
        nav.buildFromScene();
        benchmark::DoNotOptimize(nav.mesh());
    }
    state.SetLabel(nav.lastSource() == Navigation::Source::Cache ? "from the cache" : "built");
    std::filesystem::remove_all(cacheDir);
}
BENCHMARK(BM_HouseNavigation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace creak
