// The cost of the four house enemies in the real house, headless: one frame of one
// physics step (0.02 s) with Bob, Buck, Hexala and Grandpa awake and wandering while the
// player is out of their reach, and with all four hunting the player in the kitchen,
// each beside the empty house (the enemies switched off) with the player in the same
// place. Their share is the difference to the empty house; compare the medians.

#include "app/GameSetup.h"
#include "enemies/EnemyEye.h"
#include "enemies/HouseEnemyAI.h"
#include "game_flow/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "player/LexFirstPersonController.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace creak {
namespace {

constexpr float kStep = 0.02f;
const char* const kEnemies[] = {"Bob", "Buck", "Hexala", "Grandpa"};

// The player is held still either far outside the house, out of every enemy's reach, or
// in the kitchen; each enemy setting has the empty house with the player in the same
// place beside it.
enum class Setting { EmptyAway, Wandering, EmptyKitchen, Hunting };
const glm::vec3 kAway{200, 0, 200};
const glm::vec3 kKitchen{5, 1.3f, 19};

Object* findAny(const Scene& scene, std::string_view name) {
    for (const auto& o : scene.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

void run(Engine& engine, float seconds) {
    for (float t = 0; t < seconds; t += kStep)
        engine.frame(kStep);
}

// A new game with guests, the player given control and the enemies woken by the first
// day's trigger at the top of the stairs, as the player would.
struct HouseGame {
    Engine engine;
    Object* player = nullptr;
    std::vector<HouseEnemyAI*> enemies;

    HouseGame() : engine(config()) {
        log::setQuiet(true);
        setUpGame(engine);
        write(engine.settings(), keys::haveGuests, true);
        write(engine.settings(), keys::introOnOff, 1);
        engine.loadScene("Scene");
        run(engine, 3.2f);
        Scene& s = *engine.scene();
        player = s.find("Player");
        if (Object* trigger = findAny(s, "DayStartTrigger_Door"))
            player->transform().setPosition(trigger->transform().position());
        run(engine, 0.2f);
        for (const char* name : kEnemies)
            if (Object* o = findAny(s, name))
                if (auto* ai = o->get<HouseEnemyAI>()) enemies.push_back(ai);
    }
    ~HouseGame() { log::setQuiet(false); }

    static EngineConfig config() {
        EngineConfig c;
        c.seed = 1;
        return c;
    }

    // Holds the player still where he is put.
    void putPlayer(const glm::vec3& at) {
        if (auto* c = player->get<LexFirstPersonController>()) c->setEnabled(false);
        player->transform().setPosition(at);
    }

    // Every enemy round the player on the walkable mesh, having seen him, never close
    // enough to catch him, so the chase goes on.
    void huntPlayer() {
        Navigation& nav = engine.scene()->service<Navigation>();
        const glm::vec3 at = player->transform().position();
        const glm::vec3 offsets[] = {{4, 0, 0}, {-4, 0, 0}, {0, 0, 4}, {0, 0, -4}};
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            HouseEnemyAI& ai = *enemies[i];
            const auto spot = nav.samplePosition(at + offsets[i], 4);
            if (auto* agent = ai.object().get<NavMeshAgent>(); agent && spot)
                agent->warp(spot->position);
            // Seen once: the chase turns them toward him and their eyes keep him seen.
            ai.seePlayer = true;
            ai.followPlayer();
        }
    }
};

// The house in a setting, run 2 s into it; false (the benchmark skipped) when the house
// has not got the four enemies.
bool prepare(HouseGame& game, Setting setting, benchmark::State& state) {
    if (game.enemies.size() != 4) {
        state.SkipWithError("the house has not got the four enemies");
        return false;
    }
    const bool empty = setting == Setting::EmptyAway || setting == Setting::EmptyKitchen;
    game.putPlayer(setting <= Setting::Wandering ? kAway : kKitchen);
    for (HouseEnemyAI* ai : game.enemies) {
        ai->attackDistance = -1;
        if (empty) ai->object().setActive(false);
    }
    if (setting == Setting::Hunting) game.huntPlayer();
    run(game.engine, 2);
    return true;
}

void countHunters(const HouseGame& game, benchmark::State& state) {
    int hunting = 0, awake = 0;
    for (HouseEnemyAI* ai : game.enemies) {
        awake += ai->enabled() && ai->object().activeInHierarchy();
        hunting += ai->huntPlayer;
    }
    state.counters["awake"] = awake;
    state.counters["hunting"] = hunting;
}

void BM_HouseFrame(benchmark::State& state, Setting setting) {
    HouseGame game;
    if (!prepare(game, setting, state)) return;
    for (auto _ : state)
        game.engine.frame(kStep);
    countHunters(game, state);
}
void frameSettings(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK_CAPTURE(BM_HouseFrame, emptyHousePlayerAway, Setting::EmptyAway)->Apply(frameSettings);
BENCHMARK_CAPTURE(BM_HouseFrame, fourWandering, Setting::Wandering)->Apply(frameSettings);
BENCHMARK_CAPTURE(BM_HouseFrame, emptyHousePlayerInKitchen, Setting::EmptyKitchen)
    ->Apply(frameSettings);
BENCHMARK_CAPTURE(BM_HouseFrame, fourHunting, Setting::Hunting)->Apply(frameSettings);

// The enemies' own share of a step, apart from the rest of the frame: the physics step of
// each of the four and the sight judged by its eye, called directly on the house as a
// setting left it (the world does not move meanwhile).
void BM_HouseEnemyStep(benchmark::State& state, Setting setting) {
    HouseGame game;
    if (!prepare(game, setting, state)) return;
    std::vector<EnemyEye*> eyes;
    for (HouseEnemyAI* ai : game.enemies)
        if (EnemyEye* eye = ai->eye ? ai->eye->get<EnemyEye>() : nullptr) eyes.push_back(eye);
    for (auto _ : state) {
        for (HouseEnemyAI* ai : game.enemies)
            ai->fixedUpdate();
        for (EnemyEye* eye : eyes)
            eye->update();
    }
    countHunters(game, state);
    state.counters["eyes"] = static_cast<double>(eyes.size());
}
void stepSettings(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK_CAPTURE(BM_HouseEnemyStep, fourWandering, Setting::Wandering)->Apply(stepSettings);
BENCHMARK_CAPTURE(BM_HouseEnemyStep, fourHunting, Setting::Hunting)->Apply(stepSettings);

} // namespace
} // namespace creak
