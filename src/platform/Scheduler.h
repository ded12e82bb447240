#pragma once
// Runs the routines and repeating calls of one scene. Owned by the scene.

#include "platform/Routine.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gh {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Game time in seconds (advanced by the engine with the scaled frame time).
    [[nodiscard]] double now() const { return now_; }
    void setNow(double t) { now_ = t; }
    [[nodiscard]] long long frame() const { return frame_; }
    void setFrame(long long f) { frame_ = f; }

    /// Starts a routine owned by `owner`: it runs at once up to its first wait.
    void start(Component& owner, Routine routine);
    /// Calls `fn` `first` seconds from now and then every `every` seconds (every <= 0: once).
    void invokeRepeating(Component& owner, std::function<void()> fn, double first, double every);
    /// Ends every routine and repeating call of this component without resuming them.
    void cancel(const Component& owner);
    void cancelInvokes(const Component& owner);

    /// One pass: resumes routines whose wait is over and makes the due repeating calls.
    void run();

    [[nodiscard]] size_t routineCount() const;

private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        bool cancelled = false;
        bool running = false;
        // The end of a wait in seconds, kept here when the routine suspends: a pass skips the
        // entry before then without looking into the routine (most routines of a battle wait
        // out a slow or a spawn interval). Minus infinity for the other waits.
        double wakeAt = 0;
    };
    struct Invoke {
        Component* owner;
        std::function<void()> fn;
        double next;
        double every;
        bool cancelled = false;
    };
    bool ready(const Entry& e) const;
    /// Whether game time has come to `until` (within rounding of the summed frame times).
    [[nodiscard]] bool reached(double until) const { return now_ + 1e-9 >= until; }
    void resume(Entry& e);
    void sweep();
    template <class T> static void forget(std::unordered_map<const Component*, std::vector<T*>>& byOwner, T* item);

    // Entries live behind pointers so that the per-owner lists stay valid while the vectors
    // grow; cancelled ones are dropped by sweep() at the end of a pass.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Invoke>> invokes_;
    // What each component has pending, so that ending one object's routines does not scan all.
    std::unordered_map<const Component*, std::vector<Entry*>> routinesOf_;
    std::unordered_map<const Component*, std::vector<Invoke*>> invokesOf_;
    double now_ = 0;
    long long frame_ = 0;
    bool dirty_ = false;
};

} // namespace gh
