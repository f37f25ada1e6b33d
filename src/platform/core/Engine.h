#pragma once

#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace creak {

class Scene;

struct EngineConfig {
    bool headless = true;               // no window, no audio device
    std::filesystem::path settingsPath; // empty: settings held in memory only
    std::optional<std::uint64_t> seed;  // empty: seeded from the clock
};

// Runs one scene at a time. One call of frame(dt) is, in this order:
//  1. the clock advances by dt (scaled by the time scale);
//  2. start of components that became active since the last frame;
//  3. physics steps of 0.02 s of game time while the accumulated time allows, at most
//     Time::kMaxStepsPerFrame, none while the time scale is 0; each step runs every
//     component's fixedUpdate, then the services' fixedStep (the physics world, its
//     trigger and collision calls), then routines waiting for a physics step;
//  4. the services' beforeUpdate (user-interface pointer events);
//  5. start of components made during the physics steps, then every update;
//  6. routines due this frame (next frame, seconds, until), then delayed calls;
//  7. the services' afterUpdate (animation, navigation agents, audio);
//  8. every lateUpdate, then the services' afterLateUpdate (cameras, drawing lists);
//  9. routines waiting for the end of the frame, the services' endOfFrame;
// 10. destruction asked for during the frame, the stored settings written if they
//     changed, and a requested scene change;
// 11. the input's per-frame events are cleared.
// Within a phase, components run in scene order (objects by creation, components
// in the order they were added).
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Settings& settings() { return *settings_; }
    Random& random() { return random_; }
    SceneRegistry& scenes() { return scenes_; }

    Scene* scene() const { return scene_.get(); }
    // Switches at the end of the frame when asked during one, at once otherwise.
    // False (with a warning) when no scene of that name is registered.
    bool loadScene(std::string_view name);

    void frame(float unscaledDt);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine-wide backends (the audio device, the window), one per type.
    template <class T> T* backend() const {
        auto it = backends_.find(typeid(T));
        return it == backends_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> T& setBackend(std::shared_ptr<T> b) {
        T& ref = *b;
        backends_[typeid(T)] = std::move(b);
        return ref;
    }

  private:
    void switchScene(const std::string& name);

    EngineConfig config_;
    Time time_;
    Input input_;
    std::unique_ptr<Settings> settings_;
    Random random_;
    SceneRegistry scenes_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    double accumulator_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    std::map<std::type_index, std::shared_ptr<void>> backends_;
};

} // namespace creak
