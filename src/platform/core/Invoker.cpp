/*
 * Keeps a list of delayed calls and fires those that are due when run. Calls are tracked by id,
 * because a fired operation may add or cancel entries and so move the others.
 */
#include "platform/core/Invoker.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace creak {

void Invoker::schedule(Component& host, std::string operation, float delay, float interval) {
    // A negative delay counts as zero.
    calls_.push_back(Call{nextId_++, Ref<Component>(host), &host, std::move(operation),
                          time_.time + std::max(0.0f, delay), interval});
}

void Invoker::cancel(const Component& host, std::string_view operation) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.hostKey == &host && c.operation == operation; });
}

void Invoker::cancelAll(const Component& host) {
    std::erase_if(calls_, [&](const Call& c) { return c.hostKey == &host; });
}

bool Invoker::pending(const Component& host, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.hostKey == &host && c.operation == operation && c.host;
    });
}

void Invoker::run() {
    std::vector<std::uint64_t> ready;
    for (const Call& c : calls_)
        if (c.due <= time_.time + 1e-5) ready.push_back(c.id);
    for (std::uint64_t id : ready) {
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id; });
        // An operation fired earlier in this loop may have cancelled this one.
        if (it == calls_.end()) continue;
        Component* host = it->host.get();
        // Copied because the entry may be erased before the name is used.
        const std::string operation = it->operation;
        if (it->interval >= 0 && host) {
            // Counting from the due time stops lateness adding up: due at 1.0 with interval 0.5, a
            // call fired at 1.1 is next due at 1.5.
            it->due += std::max(it->interval, Time::kFixedStep);
        } else {
            calls_.erase(it);
        }
        if (host) reflect::callOperation(*host, operation, {});
    }
    std::erase_if(calls_, [](const Call& c) { return !c.host; });
}

} // namespace creak
