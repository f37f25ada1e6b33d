#include "house_soak/Wanderer.h"

#include "enemies/HouseEnemyAI.h"
#include "enemies/ObjectNoise.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace creak::test {

namespace {

constexpr float kArrive = 0.8f;        // a path corner this near (flat) counts as reached
constexpr float kRepath = 1.5f;        // seconds before the path to a goal is asked again
constexpr float kStuckTime = 1.2f;     // walking this long without moving half a unit
constexpr float kDetourTime = 0.9f;    // then turn away this long
constexpr float kTurnGain = 1 / 25.0f; // right-stick value per degree of yaw error
constexpr float kWaitNearEnemy = 4;

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

void Wanderer::release(Engine& engine) {
    engine.input().releaseAll();
    path_.clear();
    left_ = 0;
    sinceMove_ = 0;
    detour_ = 0;
}

void Wanderer::choose(bool eager) {
    const float pick = eager ? 0 : random_.value();
    if (pick < 0.3f)
        mode_ = Mode::Seek;
    else if (pick < 0.55f)
        mode_ = Mode::Stroll;
    else if (pick < 0.7f)
        mode_ = Mode::Noise;
    else if (pick < 0.8f)
        mode_ = Mode::Jump;
    else
        mode_ = Mode::Stand;
    left_ = random_.range(1.5f, 6.0f);
    turnRate_ = random_.range(-0.8f, 0.8f);
    path_.clear();
}

void Wanderer::drive(Engine& engine, float dt, bool eager) {
    Scene* scene = engine.scene();
    Object* p = scene ? scene->find("Player") : nullptr;
    Input& in = engine.input();
    in.releaseKey(Key::Space);
    if (!p) return;
    left_ -= dt;
    if (left_ <= 0 || (eager && mode_ != Mode::Seek)) choose(eager);

    const glm::vec3 at = p->transform().position();
    float walk = 0, strafe = 0, turn = 0;
    switch (mode_) {
    case Mode::Stand:
        break;
    case Mode::Noise:
        noise(*scene, *p);
        mode_ = Mode::Stroll;
        [[fallthrough]];
    case Mode::Stroll:
        walk = 1;
        turn = turnRate_;
        break;
    case Mode::Jump:
        walk = 0.6f;
        strafe = turnRate_;
        if (random_.value() < 0.03f) in.pressKey(Key::Space);
        break;
    case Mode::Seek:
        if (const auto next = waypointTo(*scene, at, dt)) {
            const float error = yawError(*p, *next);
            // Slow down while facing away, so he turns round instead of circling. Near an
            // enemy he waits to be seen rather than trail behind its back.
            const bool near = seekingEnemy_ && path_.size() == 1 &&
                              flatDistance(path_.front(), at) < kWaitNearEnemy;
            walk = near ? 0 : std::abs(error) > 60 ? 0.2f : 1;
            turn = std::clamp(error * kTurnGain, -1.5f, 1.5f);
        } else {
            walk = 1;
            turn = turnRate_;
        }
        break;
    }
    if (walk > 0) unstick(at, dt);
    if (detour_ > 0) {
        detour_ -= dt;
        walk = 0.5f;
        turn = 1.5f;
    }
    in.setExternalAxis(Input::kVertical, walk);
    in.setExternalAxis(Input::kHorizontal, strafe);
    in.setExternalAxis(Input::kMouseX, turn);
}

void Wanderer::unstick(const glm::vec3& at, float dt) {
    if (flatDistance(at, lastPosition_) > 0.5f) {
        lastPosition_ = at;
        sinceMove_ = 0;
        return;
    }
    sinceMove_ += dt;
    if (sinceMove_ < kStuckTime) return;
    sinceMove_ = 0;
    detour_ = kDetourTime * random_.range(0.5f, 1.5f);
    path_.clear();
}

void Wanderer::noise(Scene& scene, Object& p) {
    ObjectNoise n = ObjectNoise::from(scene.find("GameController"));
    n.position = p.transform().position();
    n.rotation = p.transform().rotation();
    n.spawnObject = scene.findTemplate(markerNames(MarkerKind::ObjectNoise).templateName);
    n.spawnObjectGrandpa = scene.findTemplate(markerNames(MarkerKind::Grandpa).templateName);
    n.GrampsHear = random_.value() < 0.5f;
    // Now and then two noises in one frame, the case that supersedes a marker at once.
    const int count = random_.value() < 0.2f ? 2 : 1;
    for (int i = 0; i < count; ++i)
        raiseObjectNoise(scene, n);
    noises_ += count;
}

std::vector<glm::vec3> Wanderer::seekGoals(Scene& scene) {
    std::vector<glm::vec3> goals;
    for (HouseEnemyAI* enemy : scene.findComponents<HouseEnemyAI>())
        if (enemy->enabled()) goals.push_back(enemy->object().transform().position());
    seekingEnemy_ = !goals.empty();
    // Asleep on the first day: the day-start triggers wake them.
    if (goals.empty())
        if (Object* triggers = scene.find("FirstDayStartTriggers"))
            for (Transform* t : triggers->transform().children())
                goals.push_back(t->position());
    return goals;
}

// The shortest walk to a goal he can reach; when he can reach none, the way toward one
// of them at random, so that he does not wait for good below an enemy out of reach.
void Wanderer::planSeek(Scene& scene, const glm::vec3& from) {
    path_.clear();
    Navigation& nav = scene.service<Navigation>();
    const auto start = nav.samplePosition(from, 3);
    if (!start) return;
    std::vector<NavMeshPath> partial;
    float shortest = INFINITY;
    for (const glm::vec3& goal : seekGoals(scene)) {
        const auto end = nav.samplePosition(goal, 3);
        if (!end) continue;
        NavMeshPath path = nav.calculatePath(start->position, end->position);
        if (path.status == NavMeshPathStatus::Partial) {
            partial.push_back(std::move(path));
            continue;
        }
        if (path.status != NavMeshPathStatus::Complete || path.length() >= shortest) continue;
        shortest = path.length();
        path_ = path.corners;
    }
    if (path_.empty() && !partial.empty())
        path_ = partial[random_.range(0, static_cast<int>(partial.size()) - 1)].corners;
}

std::optional<glm::vec3> Wanderer::waypointTo(Scene& scene, const glm::vec3& from, float dt) {
    pathAge_ += dt;
    if (path_.empty() || pathAge_ > kRepath) {
        pathAge_ = 0;
        planSeek(scene, from);
    }
    while (!path_.empty() && flatDistance(path_.front(), from) < kArrive)
        path_.erase(path_.begin());
    if (path_.empty()) return std::nullopt;
    return path_.front();
}

float Wanderer::yawError(const Object& p, const glm::vec3& point) {
    const Transform& t = p.transform();
    const glm::vec3 forward = t.rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 to = point - t.position();
    // A positive yaw turns +z toward +x.
    const float have = glm::degrees(std::atan2(forward.x, forward.z));
    const float want = glm::degrees(std::atan2(to.x, to.z));
    return std::remainder(want - have, 360.0f);
}

} // namespace creak::test
