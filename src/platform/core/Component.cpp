/*
 * Forwards a component's requests to the engine and to its scene's routine scheduler and invoker.
 * Everything is reached through the owning object, so these calls need a component that is already
 * attached to one. The component passes itself along as the host, which is how a later stop or
 * cancel finds its own entries.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

namespace creak {

Engine& Component::engine() const {
    return scene().engine();
}
const Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
Random& Component::random() const {
    return engine().random();
}
Settings& Component::settings() const {
    return engine().settings();
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again returns here, so the scene hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().enabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return scene().routines().start(*this, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string_view operation) {
    RoutineHandle h;
    if (!reflect::callOperation(*this, operation, {}, &h)) return {};
    // The name is recorded after the start because stopping by name has only this to match on.
    scene().routines().setName(h, operation);
    return h;
}

void Component::stopRoutine(RoutineHandle handle) {
    scene().routines().stop(handle);
}
void Component::stopRoutine(std::string_view operation) {
    scene().routines().stopNamed(*this, operation);
}
void Component::stopAllRoutines() {
    scene().routines().stopAll(*this);
}

void Component::invoke(std::string operation, float delay) {
    // The negative interval marks a call that fires once.
    scene().invoker().schedule(*this, std::move(operation), delay, -1);
}

void Component::invokeRepeating(std::string operation, float delay, float interval) {
    scene().invoker().schedule(*this, std::move(operation), delay, interval);
}

void Component::cancelInvoke(std::string_view operation) {
    scene().invoker().cancel(*this, operation);
}
void Component::cancelInvoke() {
    scene().invoker().cancelAll(*this);
}
bool Component::isInvoking(std::string_view operation) const {
    return scene().invoker().pending(*this, operation);
}

} // namespace creak
