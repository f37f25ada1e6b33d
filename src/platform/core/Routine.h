#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace creak {

// What a suspended routine waits for. Made by the functions below and co_awaited.
struct Wait {
    enum class Kind { Frame, FixedStep, EndOfFrame, Seconds, RealSeconds, Until, Routine };
    Kind kind = Kind::Frame;
    double duration = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> child;
};

// The next frame, after every component's update.
inline Wait nextFrame() {
    return {Wait::Kind::Frame};
}
// After the next physics step.
inline Wait nextFixedStep() {
    return {Wait::Kind::FixedStep};
}
// After this frame's late update and before destruction and scene changes.
inline Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
// Seconds of game time, which stands still while the time scale is 0.
inline Wait seconds(float s) {
    return {Wait::Kind::Seconds, s};
}
// Seconds of real time, whatever the time scale.
inline Wait realSeconds(float s) {
    return {Wait::Kind::RealSeconds, s};
}
// Checked once a frame after update; resumes in the first frame it holds.
inline Wait until(std::function<bool()> condition) {
    return {Wait::Kind::Until, 0, std::move(condition)};
}

// A timed sequence hosted by a component: a C++20 coroutine that co_awaits the
// waits above, or another Routine (which then runs to its end first). Nothing runs
// until the routine is handed to Component::startRoutine, which runs it at once up
// to its first wait. It stops at its next wait once its host is destroyed or the
// host's object becomes inactive.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        Wait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        std::suspend_always await_transform(Wait w) {
            wait = std::move(w);
            return {};
        }
        std::suspend_always await_transform(Routine&& r) {
            wait = Wait{Wait::Kind::Routine};
            wait.child = r.release();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace creak
