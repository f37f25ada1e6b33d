// Cost of one frame of animation: 100 animated objects, 20 curves each (position,
// rotation and scale of the object and six of its parts, five keys per curve), reported
// as time per animated object per frame ("per_object", in seconds).
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

#include <benchmark/benchmark.h>
#include <string>

namespace creak {
namespace {

constexpr int kObjects = 100;
constexpr int kCurves = 20;

// A light whose reflected fields clips drive, as a door fades its panel's colour.
class Glow : public Component {
  public:
    float intensity = 0;
    Color color;
};
const auto reflectGlow =
    Type<Glow>("Glow").field("intensity", &Glow::intensity).field("color", &Glow::color);

AnimationClip makeClip(const std::string& name, float phase) {
    AnimationClip clip;
    clip.name = name;
    clip.length = 1;
    clip.wrapMode = WrapMode::Loop;
    const CurveProperty properties[] = {CurveProperty::Position, CurveProperty::Rotation,
                                        CurveProperty::Scale};
    for (int i = 0; i < kCurves; ++i) {
        const int part = i / 3;
        const std::string path = part == 0 ? "" : "Part" + std::to_string(part);
        Curve curve(CurveTarget{path, properties[i % 3]}, 3);
        for (int k = 0; k <= 4; ++k) {
            const float v = static_cast<float>(k % 2) * 10 + phase + static_cast<float>(i);
            curve.key(static_cast<float>(k) * 0.25f, {v, -v, v * 0.5f});
        }
        clip.curves.push_back(std::move(curve));
    }
    return clip;
}

// Ten float and ten colour curves on the object's Glow, through reflection.
AnimationClip makeFieldClip() {
    AnimationClip clip;
    clip.name = "Flicker";
    clip.length = 1;
    clip.wrapMode = WrapMode::Loop;
    for (int i = 0; i < kCurves; ++i) {
        const std::string path =
            i < 2 ? "" : "Part" + std::to_string(i / 2 % 6 + 1) + "/Bulb" + std::to_string(i);
        const bool colour = i % 2 == 1;
        Curve curve(CurveTarget{path, CurveProperty::Field, "Glow", colour ? "color" : "intensity"},
                    colour ? 4 : 1);
        for (int k = 0; k <= 4; ++k) {
            const float v = static_cast<float>(k % 2);
            curve.key(static_cast<float>(k) * 0.25f, {v, v, v, v});
        }
        clip.curves.push_back(std::move(curve));
    }
    return clip;
}

struct Crowd {
    Engine engine;
    Scene* scene = nullptr;
    AnimationSystem* system = nullptr;
    std::vector<Animation*> animations;

    explicit Crowd(const std::string& clip = "Walk") {
        engine.loadScene("Empty");
        scene = engine.scene();
        system = &scene->service<AnimationSystem>();
        system->library().add(makeClip("Walk", 0));
        system->library().add(makeClip("Run", 3));
        system->library().add(makeFieldClip());
        for (int i = 0; i < kObjects; ++i) {
            Object& o = scene->create("Walker" + std::to_string(i));
            o.add<Glow>();
            for (int p = 1; p <= (kCurves - 1) / 3; ++p) {
                Object& part = scene->create("Part" + std::to_string(p), &o.transform());
                for (int b = 2; b < kCurves && clip == "Flicker"; ++b)
                    if (b / 2 % 6 + 1 == p)
                        scene->create("Bulb" + std::to_string(b), &part.transform()).add<Glow>();
            }
            auto* a = o.add<Animation>();
            a->clips = {"Walk", "Run", "Flicker"};
            a->play(clip);
            a->setTime(clip, static_cast<float>(i) / kObjects);
            animations.push_back(a);
        }
        engine.time().deltaTime = 1.f / 60;
    }
};

void perObject(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(
        kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One clip playing on every object.
void BM_AdvanceOneClip(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state)
        crowd.system->afterUpdate();
    perObject(state);
}
BENCHMARK(BM_AdvanceOneClip);

// Two clips blending on every object, held mid-fade.
void BM_AdvanceCrossFade(benchmark::State& state) {
    Crowd crowd;
    for (Animation* a : crowd.animations)
        a->crossFade("Run", 1e9f);
    crowd.system->afterUpdate();
    for (auto _ : state)
        crowd.system->afterUpdate();
    perObject(state);
}
BENCHMARK(BM_AdvanceCrossFade);

// Twenty reflected field curves (float and colour) instead of transform curves.
void BM_AdvanceFieldCurves(benchmark::State& state) {
    Crowd crowd("Flicker");
    for (auto _ : state)
        crowd.system->afterUpdate();
    perObject(state);
}
BENCHMARK(BM_AdvanceFieldCurves);

// The whole engine frame around it, for scale.
void BM_EngineFrameOneClip(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state)
        crowd.engine.frame(1.f / 60);
    perObject(state);
}
BENCHMARK(BM_EngineFrameOneClip);

} // namespace
} // namespace creak
