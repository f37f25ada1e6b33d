#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <string>
#include <vector>

namespace creak::test {

// Writes each hook it receives, prefixed with its object's name, into a shared journal.
class Probe : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    int updates = 0;
    int fixedUpdates = 0;

    void note(const char* hook) {
        if (journal) journal->push_back(object().name() + "." + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        ++fixedUpdates;
        note("fixedUpdate");
    }
    void update() override {
        ++updates;
        note("update");
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

// Adds a probe that journals from its very first hook.
inline Probe* addProbe(Object& o, std::vector<std::string>& journal) {
    Scene::Batch batch(o.scene());
    Probe* p = o.add<Probe>();
    p->journal = &journal;
    return p;
}

// An engine on an empty scene, stepped by hand.
struct EngineFixture {
    Engine engine;
    Scene& scene;
    EngineFixture() : scene(load(engine)) {}
    static Scene& load(Engine& e) {
        e.loadScene("Empty");
        return *e.scene();
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

} // namespace creak::test
