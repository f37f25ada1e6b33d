#include "nav/NavFixtures.h"
#include "nav/NavScene.h"
#include "platform/nav/NavMeshCache.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace creak {
namespace {

namespace fs = std::filesystem;

// The 40 m x 40 m two-storey fixture, built with the cache off or from a warm cache.
void buildTwoStoreys(benchmark::State& state, bool fromCache) {
    const NavGeometry g = navtest::twoStoreys();
    navtest::NavScene world(g);
    const fs::path dir =
        fs::temp_directory_path() / ("creak-nav-bench-" + std::to_string(::getpid()));
    world.nav().setCache(fromCache ? dir : fs::path(), 0);
    world.nav().build(g); // warms the cache
    for (auto _ : state) {
        world.nav().build(g);
        benchmark::DoNotOptimize(world.nav().mesh());
    }
    if (world.nav().lastSource() !=
        (fromCache ? Navigation::Source::Cache : Navigation::Source::Built))
        state.SkipWithError("the build did not come from where it should");
    state.counters["polygons"] = world.nav().mesh()->polygonCount();
    fs::remove_all(dir);
}

void BM_BuildTwoStoreysFresh(benchmark::State& state) {
    buildTwoStoreys(state, false);
}
void BM_BuildTwoStoreysFromCache(benchmark::State& state) {
    buildTwoStoreys(state, true);
}
BENCHMARK(BM_BuildTwoStoreysFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTwoStoreysFromCache)->Unit(benchmark::kMillisecond);

// One frame of the engine with 8 agents walking across both storeys (the frame is
// otherwise empty, so this is the navigation's update: obstacles, crowd, transforms).
void BM_FrameWithAgents(benchmark::State& state) {
    navtest::NavScene world(navtest::twoStoreys());
    const glm::vec3 spots[] = {{10, 0, -18}, {10, 4, 18}, {-8, 0, 12},  {14, 4, -14},
                               {-6, 4, -18}, {18, 0, 4},  {-18, 0, 18}, {2, 4, 2}};
    const int count = int(state.range(0));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        agents.push_back(&world.agent(spots[i % 8]));
        agents.back()->speed = 4.3f;
        agents.back()->setDestination(spots[(i + 3) % 8]);
    }
    int leg = 0;
    for (auto _ : state) {
        world.engine().frame(navtest::NavScene::kFrame);
        for (int i = 0; i < count; ++i)
            if (!agents[i]->pathPending() && agents[i]->remainingDistance() == 0)
                agents[i]->setDestination(spots[(i + 3 + ++leg) % 8]);
    }
}
BENCHMARK(BM_FrameWithAgents)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace creak
