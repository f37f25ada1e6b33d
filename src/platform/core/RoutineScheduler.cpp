/*
 * Resumes coroutines in the phase their current wait belongs to and frees their frames. start()
 * takes over the frame, and step() runs it to its next wait and records the frame, fixed step and
 * deadline that due() later compares with the clock. Slots are looked up by id after foreign code
 * has run, since a resumed routine may start or stop others and move the slot list. A nested
 * routine gets a slot of its own, which its parent waits for.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace creak {

// Frame times add up with rounding errors: 100 frames of 0.02 s must make a 2 s wait.
constexpr double kTimeSlack = 1e-5;

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.handle) s.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
    return launch(host, routine.release());
}

RoutineHandle RoutineScheduler::launch(Component& host, Routine::Handle h) {
    if (!h) return {};
    const std::uint64_t id = nextId_++;
    slots_.push_back(Slot{id, h, Ref<Component>(host), &host});
    step(id);
    // The first step may already have finished the routine or found its host inactive; the caller
    // then gets an empty handle.
    return find(id) ? RoutineHandle{id} : RoutineHandle{};
}

RoutineScheduler::Slot* RoutineScheduler::find(std::uint64_t id) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id; });
    return it == slots_.end() ? nullptr : &*it;
}

const RoutineScheduler::Slot* RoutineScheduler::find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->find(id);
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    const Slot* s = find(handle.id);
    return s && !s->stopRequested;
}

void RoutineScheduler::destroy(std::uint64_t id) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id; });
    if (it == slots_.end()) return;
    const std::uint64_t child = it->child;
    Routine::Handle h = it->handle;
    // The slot goes first, because destroying the frame runs the destructors of its locals, and
    // they may call back into the scheduler.
    slots_.erase(it);
    h.destroy();
    // A routine waiting on a nested one takes it down with it.
    if (child) stop(RoutineHandle{child});
}

void RoutineScheduler::stop(RoutineHandle handle) {
    Slot* s = find(handle.id);
    if (!s) return;
    if (s->id == running_) {
        // It is stopping itself: its frame is freed once it has suspended.
        s->stopRequested = true;
        return;
    }
    destroy(s->id);
}

void RoutineScheduler::stopAll(const Component& host) {
    // Ids are collected first since stop() erases from slots_.
    std::vector<std::uint64_t> ids;
    for (const Slot& s : slots_)
        if (s.hostKey == &host) ids.push_back(s.id);
    for (std::uint64_t id : ids)
        stop(RoutineHandle{id});
}

void RoutineScheduler::setName(RoutineHandle handle, std::string_view name) {
    if (Slot* s = find(handle.id)) s->name = name;
}

void RoutineScheduler::stopNamed(const Component& host, std::string_view name) {
    std::vector<std::uint64_t> ids;
    for (const Slot& s : slots_)
        if (s.hostKey == &host && s.name == name) ids.push_back(s.id);
    for (std::uint64_t id : ids)
        stop(RoutineHandle{id});
}

void RoutineScheduler::step(std::uint64_t id) {
    Slot* s = find(id);
    Component* host = s->host.get();
    if (!host || !host->object().activeInHierarchy()) {
        destroy(id);
        return;
    }
    // Steps nest when a routine starts another, so the previous id is put back afterwards.
    const std::uint64_t outer = running_;
    running_ = id;
    Routine::Handle h = s->handle;
    h.resume();
    running_ = outer;
    s = find(id); // the slot list may have grown while it ran
    if (h.done() || s->stopRequested) {
        destroy(id);
        return;
    }
    Wait& w = h.promise().wait;
    s->suspendedFrame = time_.frameCount;
    s->suspendedStep = time_.fixedStepCount;
    s->child = 0;
    if (w.kind == Wait::Kind::Seconds) s->deadline = time_.time + w.duration;
    if (w.kind == Wait::Kind::RealSeconds) s->deadline = time_.unscaledTime + w.duration;
    // The child takes its first step here, under the same host. If it ends at once its id is 0,
    // and the parent continues in a later frame.
    if (w.kind == Wait::Kind::Routine) {
        auto child = Routine::Handle::from_address(w.child.address());
        w.child = nullptr;
        const RoutineHandle c = launch(*host, child);
        if (Slot* again = find(id)) again->child = c.id;
    }
}

bool RoutineScheduler::due(const Slot& s, Phase phase) const {
    const Wait& w = s.handle.promise().wait;
    switch (phase) {
    case Phase::FixedStep:
        return w.kind == Wait::Kind::FixedStep && s.suspendedStep < time_.fixedStepCount;
    case Phase::EndOfFrame:
        return w.kind == Wait::Kind::EndOfFrame;
    case Phase::Frame:
        // A routine suspended in frame 10 is not due before frame 11, even if its wait is already
        // over.
        if (s.suspendedFrame >= time_.frameCount) return false;
        switch (w.kind) {
        case Wait::Kind::Frame:
            return true;
        case Wait::Kind::Seconds:
            // A 2 s wait begun at time 5 has deadline 7 and passes from about 6.99999 on.
            return time_.time + kTimeSlack >= s.deadline;
        case Wait::Kind::RealSeconds:
            return time_.unscaledTime + kTimeSlack >= s.deadline;
        case Wait::Kind::Until:
            // An empty condition counts as met. It is called while run() walks slots_, so it must
            // not start or stop routines.
            return !w.condition || w.condition();
        case Wait::Kind::Routine:
            // A child that ends during this phase was still listed when run() collected the due
            // routines, so its parent goes on one frame later.
            return !s.child || !find(s.child);
        default:
            return false;
        }
    }
    return false;
}

void RoutineScheduler::run(Phase phase) {
    std::vector<std::uint64_t> ready;
    for (const Slot& s : slots_)
        if (due(s, phase)) ready.push_back(s.id);
    // An earlier routine in the list may have stopped a later one.
    for (std::uint64_t id : ready)
        if (find(id)) step(id);
}

} // namespace creak
