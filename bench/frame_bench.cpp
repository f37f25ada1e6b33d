// Cost of the frame loop itself: an empty frame, and 1,000 objects each with a
// trivial per-frame component. Reports nanoseconds per object per frame.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

using namespace creak;

namespace {

class Spinner : public Component {
  public:
    float angle = 0;
    void update() override { angle += time().deltaTime; }
};

void frames(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    engine.loadScene("Empty");
    for (int i = 0; i < objects; ++i)
        engine.scene()->create("Object").add<Spinner>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    if (objects > 0) {
        state.counters["ns_per_object"] = benchmark::Counter(
            static_cast<double>(objects) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    }
}

} // namespace

BENCHMARK(frames)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
