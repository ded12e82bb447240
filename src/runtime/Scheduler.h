#pragma once
// Runs the routines and repeating calls of one scene. Owned by the scene.

#include "runtime/Routine.h"

#include <cstdint>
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
        std::uint64_t seq = 0; // order of starting: routines due in one pass resume in this order
        bool cancelled = false;
        bool running = false;
        bool placed = false; // in `sleepers_` or `waking_`
        // The end of a wait in seconds, kept here when the routine suspends: the routine
        // sleeps in `sleepers_` until then without being looked into (most routines of a
        // battle wait out a slow or a spawn interval). Minus infinity for the other waits.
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
    /// Files a suspended routine: among the sleepers when it waits in seconds, else among
    /// those looked at every pass.
    void place(Entry& e);
    /// Heap order of the sleepers: the earliest end on top.
    static bool laterWake(const Entry* a, const Entry* b);
    void sweep();
    template <class T> static void forget(std::unordered_map<const Component*, std::vector<T*>>& byOwner, T* item);

    // Entries live behind pointers so that the lists below stay valid while the vector grows;
    // cancelled ones are freed by sweep() once nothing lists them.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Routines waiting in seconds, a heap with the earliest end on top; and the others (a
    // frame, a condition), in the order they were started.
    std::vector<Entry*> sleepers_;
    std::vector<Entry*> waking_;
    std::vector<Entry*> due_; // the pass being run
    std::vector<Entry*> startedInPass_;
    bool inPass_ = false;
    std::uint64_t nextSeq_ = 0;
    size_t ended_ = 0; // entries that sweep() may free
    std::vector<std::unique_ptr<Invoke>> invokes_;
    // What each component has pending, so that ending one object's routines does not scan all.
    std::unordered_map<const Component*, std::vector<Entry*>> routinesOf_;
    std::unordered_map<const Component*, std::vector<Invoke*>> invokesOf_;
    double now_ = 0;
    long long frame_ = 0;
    bool invokesDirty_ = false;
};

} // namespace gh
