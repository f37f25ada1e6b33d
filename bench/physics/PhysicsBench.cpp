/*
 * Times ray casts, physics steps and character moves in scenes filled with box colliders. Each
 * benchmark fills its own BenchScene, then runs at least one engine frame before timing, so the
 * first frame over the new objects is not measured. The step benchmarks time whole engine frames,
 * while the ray and capsule ones call the world or the controller directly. Positions and sizes
 * come from one seeded generator, which keeps the workload repeatable.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

using namespace creak;

namespace {

// Members initialise in declaration order, and both references depend on it: load() needs a
// constructed engine, and world is fetched from the scene that load() returns. Keep engine first.
struct BenchScene {
    Engine engine;
    Scene& scene;
    PhysicsWorld& world;
    std::mt19937 rng{7};

    BenchScene() : scene(load(engine)), world(scene.service<PhysicsWorld>()) {}
    static Scene& load(Engine& e) {
        e.loadScene("Empty");
        return *e.scene();
    }
    // Every call advances the shared generator, so adding, removing or reordering calls changes
    // all the values drawn after it, and with them the layout being measured.
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Object& box(const glm::vec3& p, const glm::vec3& size) {
        Object& o = scene.create("Box");
        o.transform().setPosition(p);
        o.add<BoxCollider>()->size = size;
        return o;
    }
};

// One ray among 2,000 fixed boxes spread over a 90 x 90 m house floor.
void RaycastAmongStaticBoxes(benchmark::State& state) {
    BenchScene s;
    for (int i = 0; i < 2000; ++i)
        s.box({s.uniform(-45, 45), s.uniform(0, 6), s.uniform(-45, 45)},
              {s.uniform(0.2f, 2), s.uniform(0.2f, 2), s.uniform(0.2f, 2)});
    s.engine.frame(Time::kFixedStep);
    // The rays are drawn beforehand so that random numbers and normalising stay out of the timing.
    // The loop cycles through them, with ray 0 following ray 1023.
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 1024; ++i)
        rays.emplace_back(
            glm::vec3(s.uniform(-40, 40), s.uniform(0.5f, 5), s.uniform(-40, 40)),
            glm::normalize(glm::vec3(s.uniform(-1, 1), s.uniform(-0.2f, 0.2f), s.uniform(-1, 1))));
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, dir] = rays[i++ % rays.size()];
        hits += s.world.raycast(origin, dir, 30).has_value();
    }
    state.counters["hit ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastAmongStaticBoxes);

// The fixed cost of a physics step in a house of 2,000 boxes where nothing moves.
void StepAmongStaticBoxes(benchmark::State& state) {
    BenchScene s;
    for (int i = 0; i < 2000; ++i)
        s.box({s.uniform(-45, 45), s.uniform(0, 6), s.uniform(-45, 45)}, glm::vec3(1));
    s.engine.frame(Time::kFixedStep);
    for (auto _ : state)
        s.engine.frame(Time::kFixedStep);
}
BENCHMARK(StepAmongStaticBoxes)->Unit(benchmark::kMicrosecond);

// One physics step (the engine frame that runs it) with 200 bodies kept moving in a
// closed room without gravity or drag, and 50 trigger volumes among them.
void StepWithActiveBodiesAndTriggers(benchmark::State& state) {
    BenchScene s;
    s.world.setGravity(glm::vec3(0));
    const float half = 8;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // Six slabs close the room. For axis 0 and side -1 the centre is x = -8.5 and the
            // thickness 1, so the slab fills x from -9 to -8 and its inner face lies at -half. The
            // other two sides are 18 long, reaching from -9 to 9, so neighbouring slabs overlap at
            // the edges and leave no gap for a body to escape.
            glm::vec3 p(0), size(2 * half + 2);
            p[axis] = side * (half + 0.5f);
            size[axis] = 1;
            s.box(p, size);
        }
    for (int i = 0; i < 50; ++i)
        s.box({s.uniform(-6, 6), s.uniform(-6, 6), s.uniform(-6, 6)}, glm::vec3(1.5f))
            .get<BoxCollider>()
            ->isTrigger = true;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        Object& o = s.scene.create("Body");
        o.transform().setPosition({s.uniform(-7, 7), s.uniform(-7, 7), s.uniform(-7, 7)});
        if (i % 2)
            o.add<SphereCollider>()->radius = 0.3f;
        else
            o.add<BoxCollider>()->size = glm::vec3(0.5f);
        Rigidbody* body = o.add<Rigidbody>();
        body->drag = 0;
        body->angularDrag = 0;
        bodies.push_back(body);
    }
    // Contacts lose energy: a kick every half second keeps every body awake and moving.
    auto kick = [&] {
        for (Rigidbody* b : bodies)
            b->setVelocity({s.uniform(-3, 3), s.uniform(-3, 3), s.uniform(-3, 3)});
    };
    s.engine.frame(Time::kFixedStep);
    kick();
    for (int i = 0; i < 50; ++i)
        s.engine.frame(Time::kFixedStep);
    int steps = 0;
    double awake = 0, samples = 0;
    for (auto _ : state) {
        // The sleepers are counted before the kick, since afterwards the new velocities would hide
        // any body that had come to rest. Counting and kicking both happen with the clock paused.
        if (++steps % 25 == 0) {
            state.PauseTiming();
            for (Rigidbody* b : bodies)
                awake += !b->isSleeping();
            ++samples;
            kick();
            state.ResumeTiming();
        }
        s.engine.frame(Time::kFixedStep);
    }
    // The mean number of bodies awake just before a kick, at most 200. A run shorter than 25 steps
    // takes no sample and reports 0.
    state.counters["awake bodies"] = samples > 0 ? awake / samples : 0;
}
BENCHMARK(StepWithActiveBodiesAndTriggers)->Unit(benchmark::kMicrosecond);

// One move of the player's capsule walking in circles on a floor among crates.
void CapsuleMove(benchmark::State& state) {
    BenchScene s;
    s.box({0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 200; ++i)
        s.box({s.uniform(-20, 20), 0.5f, s.uniform(-20, 20)},
              {s.uniform(0.5f, 2), 1, s.uniform(0.5f, 2)});
    Object& player = s.scene.create("Player");
    auto* cc = player.add<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    // Half the height, which puts the bottom of the capsule at the object's origin, level with the
    // floor's top at y = 0.
    cc->center = {0, 0.9f, 0};
    cc->stepOffset = 0.09f;
    cc->slopeLimit = 50;
    s.engine.frame(Time::kFixedStep);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        // Steps of 0.06 turning by 0.01 radians trace a circle of radius 0.06 / 0.01 = 6, closed
        // after about 628 moves unless crates deflect it. The downward 0.1 presses the capsule
        // against the floor on every move.
        cc->move(glm::vec3(std::sin(angle) * 0.06f, -0.1f, std::cos(angle) * 0.06f));
    }
}
BENCHMARK(CapsuleMove)->Unit(benchmark::kMicrosecond);

} // namespace
