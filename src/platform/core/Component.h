#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>

namespace creak {

class Collider;
struct Collision;
struct ControllerHit;
struct PointerEvent;
class Engine;
class Input;
class Random;
class Settings;
struct Time;

// Behaviour attached to an Object. Override only the hooks you need; the frame
// loop's order is documented in Engine.h. Components register with engine services
// in awake or onEnable, never in their constructor: a template's components are
// constructed but never woken.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Scene& scene() const { return object_->scene(); }
    Engine& engine() const;
    const Time& time() const;
    Input& input() const;
    Random& random() const;
    Settings& settings() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

    // Routines run on this component and stop with it (see Routine.h).
    RoutineHandle startRoutine(Routine routine);
    // Starts the operation of that name, which must return a Routine; stopping by
    // name stops every routine of this component started that way.
    RoutineHandle startRoutine(std::string_view operation);
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view operation);
    void stopAllRoutines();

    // Delayed calls of an operation by its registered name, in scaled seconds.
    void invoke(std::string operation, float delay);
    void invokeRepeating(std::string operation, float delay, float interval);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The frame loop stops calling a per-step hook that a component does not override:
    // the base versions only note that they are not wanted.
    virtual void fixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void update() { wants_ &= ~kWantsUpdate; }
    virtual void lateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onControllerColliderHit(const ControllerHit&) {}

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

  private:
    friend class Object;
    friend class Scene;
    static constexpr unsigned kWantsFixedUpdate = 1, kWantsUpdate = 2, kWantsLateUpdate = 4;
    unsigned wants_ = kWantsFixedUpdate | kWantsUpdate | kWantsLateUpdate;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

} // namespace creak
