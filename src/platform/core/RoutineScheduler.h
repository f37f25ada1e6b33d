#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <string>
#include <string_view>
#include <vector>

namespace creak {

class Component;

// Runs the routines of one scene. Each phase first collects what is due and then
// resumes it, so a routine started or suspended inside a phase waits for a later one.
class RoutineScheduler {
  public:
    enum class Phase { Frame, FixedStep, EndOfFrame };

    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& host);
    void setName(RoutineHandle handle, std::string_view name);
    void stopNamed(const Component& host, std::string_view name);
    bool isRunning(RoutineHandle handle) const;
    std::size_t count() const { return slots_.size(); }

    void run(Phase phase);

  private:
    struct Slot {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Ref<Component> host;
        const Component* hostKey = nullptr;
        double deadline = 0;
        std::uint64_t child = 0;
        std::uint64_t suspendedFrame = 0;
        std::uint64_t suspendedStep = 0;
        bool stopRequested = false;
        std::string name;
    };

    RoutineHandle launch(Component& host, Routine::Handle h);
    void step(std::uint64_t id);
    bool due(const Slot& s, Phase phase) const;
    Slot* find(std::uint64_t id);
    const Slot* find(std::uint64_t id) const;
    void destroy(std::uint64_t id);

    const Time& time_;
    std::vector<Slot> slots_;
    std::uint64_t nextId_ = 1;
    std::uint64_t running_ = 0;
};

} // namespace creak
