#pragma once

#include <functional>
#include <vector>

namespace creak {

// Listeners added from C++ to a widget's event (a click, a toggle or slider change).
template <class... Args> class UiCallbacks {
  public:
    void add(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void clear() { listeners_.clear(); }
    void invoke(Args... args) const {
        // A copy, so that a listener may add or clear listeners while it runs.
        const auto listeners = listeners_;
        for (const auto& l : listeners)
            l(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

} // namespace creak
