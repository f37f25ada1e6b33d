/*
 * Times loading a generated house scene from text and writing a loaded scene back to text.
 * houseText() builds the input for both benchmarks. Loading starts from an empty scene in each
 * iteration, while writing loads once before the timed loop and then writes the same scene again
 * and again. The two component types exist to give the text fields and object references to work
 * on.
 */
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/SceneLoader.h"
#include "platform/scene_io/SceneWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace creak {
namespace {

class Fixture : public Component {
  public:
    float openSpeed = 1;
    int state = 0;
    Color tint = Color::white();
    Ref<Object> pivot;
    Ref<Fixture> partner;
};

class Switchboard : public Component {
  public:
    std::vector<Ref<Object>> rooms;
};

// The registered type and field names are the keys houseText() writes, so a rename here must be
// made in that text too.
const auto reflectFixture = Type<Fixture>("BenchFixture")
                                .field("openSpeed", &Fixture::openSpeed)
                                .field("state", &Fixture::state)
                                .field("tint", &Fixture::tint)
                                .field("pivot", &Fixture::pivot)
                                .field("partner", &Fixture::partner);
const auto reflectSwitchboard =
    Type<Switchboard>("BenchSwitchboard").field("rooms", &Switchboard::rooms);

// `rooms` uses of a ten-object room template, each with an override, and one object
// referring to every room: about ten objects and twenty fields per room.
std::string houseText(int rooms) {
    std::string t = "format: 1\nscene: Bench\ntemplates:\n  - name: Room\n    children:\n";
    // Nine parts and the room's root make the ten objects. The partners form a ring: Part0 names
    // Part1, and Part8 names Part0 because (8 + 1) % 9 is 0.
    for (int i = 0; i < 9; ++i)
        t += "      - name: Part" + std::to_string(i) + "\n        position: [" +
             std::to_string(i) +
             ", 0, 1.5]\n        components:\n          - BenchFixture:\n              openSpeed: "
             "2.5\n"
             "              tint: \"#806040\"\n              pivot: .\n              partner: "
             "./Part" +
             std::to_string((i + 1) % 9) + "\n";
    t += "objects:\n  - name: House\n    children:\n";
    // Rooms stand in rows of 40: room 85 gets position [5, 0, 2].
    for (int r = 0; r < rooms; ++r)
        t += "      - use: Room\n        name: Room" + std::to_string(r) + "\n        position: [" +
             std::to_string(r % 40) + ", 0, " + std::to_string(r / 40) +
             "]\n        overrides:\n          Part3:\n            - BenchFixture: {state: 2}\n";
    t += "  - name: Switchboard\n    components:\n      - BenchSwitchboard:\n          rooms:\n";
    for (int r = 0; r < rooms; ++r)
        t += "            - House/Room" + std::to_string(r) + "\n";
    return t;
}

void loadHouse(benchmark::State& state) {
    const std::string text = houseText(static_cast<int>(state.range(0)));
    Engine engine;
    for (auto _ : state) {
        // Built inside the loop, so the time includes creating and destroying the scene.
        Scene scene(engine, "Bench");
        // A load that reports an error ends the run, so no time is given for a partly loaded
        // scene.
        if (!loadSceneText(scene, text, "bench.scene").ok()) std::abort();
        benchmark::DoNotOptimize(scene.objects().size());
    }
    // Computed rather than counted: ten objects per room plus House and Switchboard, so 100 rooms
    // give 1002.
    state.counters["objects"] = static_cast<double>(state.range(0) * 10 + 2);
}
BENCHMARK(loadHouse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void writeHouse(benchmark::State& state) {
    const std::string text = houseText(static_cast<int>(state.range(0)));
    Engine engine;
    Scene scene(engine, "Bench");
    if (!loadSceneText(scene, text, "bench.scene").ok()) std::abort();
    for (auto _ : state) {
        // A new string each time, so its growth is part of the measured cost.
        std::string out;
        if (!writeScene(scene, out).empty()) std::abort();
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(writeHouse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace creak
