#include "platform/Scheduler.h"

#include "platform/Component.h"

#include <algorithm>

namespace gh {

double schedulerNow(const Scheduler& s) { return s.now(); }
long long schedulerFrame(const Scheduler& s) { return s.frame(); }

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    entries_.push_back({&owner, h});
    resume(entries_.size() - 1);
}

void Scheduler::resume(size_t index) {
    // The vector may grow while the routine runs (it may start others), so re-index after.
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.promise().wait = {};
    h.resume();
    Entry& e = entries_[index];
    e.running = false;
    if (h.done() || e.cancelled) {
        h.destroy();
        e.handle = {};
        e.cancelled = true;
        dirty_ = true;
    }
}

bool Scheduler::ready(const Entry& e) const {
    const WaitState& w = e.handle.promise().wait;
    if (w.frame >= frame_) return false; // never resumed in the frame in which it suspended
    switch (w.kind) {
    case WaitState::Kind::Seconds: return now_ + 1e-9 >= w.until;
    case WaitState::Kind::Until: return !w.predicate || w.predicate();
    case WaitState::Kind::NextFrame:
    case WaitState::Kind::None: return true;
    }
    return true;
}

void Scheduler::run() {
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || !entries_[i].handle) continue;
        if (ready(entries_[i])) resume(i);
    }
    size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        while (!invokes_[i].cancelled && now_ + 1e-9 >= invokes_[i].next) {
            // Copy: the call may add invokes and move the vector.
            auto fn = invokes_[i].fn;
            if (invokes_[i].every > 0)
                invokes_[i].next += invokes_[i].every;
            else
                invokes_[i].cancelled = true;
            fn();
        }
    }
    sweep();
}

void Scheduler::invokeRepeating(Component& owner, std::function<void()> fn, double first, double every) {
    invokes_.push_back({&owner, std::move(fn), now_ + std::max(0.0, first), every});
}

void Scheduler::cancel(const Component& owner) {
    for (auto& e : entries_) {
        if (e.owner != &owner || e.cancelled) continue;
        e.cancelled = true;
        dirty_ = true;
        // A routine that cancels its own owner is destroyed once it suspends.
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    cancelInvokes(owner);
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& inv : invokes_)
        if (inv.owner == &owner) {
            inv.cancelled = true;
            dirty_ = true;
        }
}

void Scheduler::sweep() {
    if (!dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled && !e.running && !e.handle; });
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
    dirty_ = false;
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

} // namespace gh
