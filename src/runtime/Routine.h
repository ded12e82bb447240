#pragma once
// Resumable routines: C++20 coroutines owned by a component and resumed by the scene's
// scheduler. Inside a routine:
//     co_await wait(seconds);           // game time; stands still while the time scale is 0;
//                                       // below zero or NaN: 0
//     co_await waitUntil([&] { ... });  // tested once per frame
//     co_await nextFrame();
// A routine started with Component::startRoutine runs at once up to its first wait. It never
// resumes after its object was destroyed or deactivated.

#include <coroutine>
#include <functional>
#include <utility>

namespace gh {

class Scheduler;

/// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, Seconds, Until, NextFrame } kind = Kind::None;
    double until = 0;                // game time at which a Seconds wait ends
    double since = 0;                // game time at which it began
    std::function<bool()> predicate; // for Until
    long long frame = 0;             // frame in which the routine suspended
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitState wait;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Game time, read by the wait awaiters.
double schedulerNow(const Scheduler& s);
long long schedulerFrame(const Scheduler& s);

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait.kind = WaitState::Kind::Seconds;
        p.wait.since = schedulerNow(*p.scheduler);
        p.wait.until = p.wait.since + seconds;
        p.wait.frame = schedulerFrame(*p.scheduler);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait.kind = WaitState::Kind::Until;
        p.wait.predicate = std::move(predicate);
        p.wait.frame = schedulerFrame(*p.scheduler);
    }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait.kind = WaitState::Kind::NextFrame;
        p.wait.frame = schedulerFrame(*p.scheduler);
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of game time, at least until the next frame in which game time has
/// moved on. A length below zero or not a number (a damaged level file, a 0/0) is taken as 0:
/// such a wait would otherwise end at once, or never.
inline WaitSeconds wait(double seconds) { return {seconds > 0 ? seconds : 0.0}; }
/// Waits until the predicate holds; tested once per frame, from the next frame on.
inline WaitUntil waitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
inline WaitNextFrame nextFrame() { return {}; }

} // namespace gh
