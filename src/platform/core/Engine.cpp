/*
 * Owns the running scene and drives it one frame at a time. Each frame advances the clock, runs as
 * many fixed steps as the accumulated time covers, then runs the per-frame phases. A scene change
 * asked for during a frame is held until the phases are done, because they work through a pointer
 * to the current scene.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <chrono>

namespace creak {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      settings_(config_.settingsPath.empty() ? std::make_unique<Settings>()
                                             : std::make_unique<Settings>(config_.settingsPath)) {
    random_.setSeed(config_.seed
                        ? *config_.seed
                        : static_cast<std::uint64_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count()));
}

Engine::~Engine() {
    // The scene goes first, so settings changed during its teardown are still saved.
    scene_.reset();
    settings_->save();
}

bool Engine::loadScene(std::string_view name) {
    if (!scenes_.find(name)) {
        log::warn("there is no scene named \"" + std::string(name) + "\"");
        return false;
    }
    if (inFrame_)
        pendingScene_ = std::string(name);
    else
        switchScene(std::string(name));
    return true;
}

void Engine::switchScene(const std::string& name) {
    // The old scene is destroyed before the new one is built, so the two never exist together.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    accumulator_ = 0;
    Scene::Batch batch(*scene_);
    (*scenes_.find(name))(*scene_);
}

void Engine::frame(float dt) {
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    if (Scene* s = scene_.get()) {
        s->runStarts();

        accumulator_ += time_.deltaTime;
        int steps = 0;
        const float frameDelta = time_.deltaTime;
        // A frame of 0.05 s runs two steps of 0.02 s and carries 0.01 s over. The small tolerance
        // lets a sum that rounding left just short still count as a step.
        while (accumulator_ >= Time::kFixedStep - 1e-7 && steps < Time::kMaxStepsPerFrame) {
            time_.inFixedStep = true;
            // Code run inside a step reads the step length as its delta; the frame's own value is
            // put back after the loop.
            time_.deltaTime = time_.fixedDeltaTime;
            s->runFixedUpdate();
            s->fixedStepServices(time_.fixedDeltaTime);
            ++time_.fixedStepCount;
            time_.fixedTime += time_.fixedDeltaTime;
            s->routines().run(RoutineScheduler::Phase::FixedStep);
            accumulator_ -= Time::kFixedStep;
            ++steps;
        }
        // At the step limit, a backlog of a whole step or more is dropped so that later frames
        // don't have to catch up.
        if (steps == Time::kMaxStepsPerFrame && accumulator_ >= Time::kFixedStep) accumulator_ = 0;
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;

        s->forEachService(&SceneService::beforeUpdate);
        s->runStarts();
        s->runUpdate();
        s->routines().run(RoutineScheduler::Phase::Frame);
        s->invoker().run();
        s->forEachService(&SceneService::afterUpdate);
        s->runLateUpdate();
        s->forEachService(&SceneService::afterLateUpdate);
        s->routines().run(RoutineScheduler::Phase::EndOfFrame);
        s->forEachService(&SceneService::endOfFrame);
        s->finishFrame();
    }
    settings_->save();
    inFrame_ = false;
    if (pendingScene_) {
        const std::string next = *pendingScene_;
        pendingScene_.reset();
        switchScene(next);
    }
    input_.endFrame();
}

} // namespace creak
