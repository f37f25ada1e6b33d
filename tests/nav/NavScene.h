#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/Navigation.h"

#include <functional>
#include <string>

namespace creak::navtest {

// A headless engine running one empty scene whose navigation mesh is built from
// the given geometry (no disk cache), frames of 1/60 s.
class NavScene {
  public:
    static constexpr float kFrame = 1.0f / 60;

    explicit NavScene(const NavGeometry& geometry) : engine_(EngineConfig{true, {}, 7}) {
        engine_.scenes().add("NavFixture", [](Scene&) {});
        engine_.loadScene("NavFixture");
        nav().setCache({});
        nav().build(geometry);
    }

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.scene(); }
    Navigation& nav() { return scene().service<Navigation>(); }

    NavMeshAgent& agent(const glm::vec3& at, const std::string& name = "Agent") {
        Object& o = scene().create(name);
        o.transform().setPosition(at);
        return *o.add<NavMeshAgent>();
    }
    NavMeshObstacle& obstacle(const glm::vec3& at, const glm::vec3& size) {
        Object& o = scene().create("Obstacle");
        o.transform().setPosition(at);
        auto* ob = o.add<NavMeshObstacle>();
        ob->size = size;
        return *ob;
    }

    void run(float seconds, const std::function<void()>& eachFrame = {}) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine_.frame(kFrame);
            if (eachFrame) eachFrame();
        }
    }
    // Frames until `done` holds or `seconds` pass; true when it held.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine_.frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

  private:
    Engine engine_;
};

} // namespace creak::navtest
