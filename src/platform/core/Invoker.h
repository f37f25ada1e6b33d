#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Time.h"

#include <string>
#include <string_view>
#include <vector>

namespace creak {

class Component;

// Delayed calls of a component's operation by name, in scaled seconds. Calls are
// collected before they fire, so one scheduled inside a call waits for the next tick.
class Invoker {
  public:
    explicit Invoker(const Time& time) : time_(time) {}

    void schedule(Component& host, std::string operation, float delay, float interval);
    void cancel(const Component& host, std::string_view operation);
    void cancelAll(const Component& host);
    bool pending(const Component& host, std::string_view operation) const;
    void run();

  private:
    struct Call {
        std::uint64_t id;
        Ref<Component> host;
        const Component* hostKey;
        std::string operation;
        double due;
        float interval; // < 0: once
    };
    const Time& time_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
};

} // namespace creak
