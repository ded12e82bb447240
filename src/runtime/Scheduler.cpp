#include "runtime/Scheduler.h"

#include "runtime/Component.h"
#include "runtime/TreeAccess.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gh {

double schedulerNow(const Scheduler& s) { return s.now(); }
long long schedulerFrame(const Scheduler& s) { return s.frame(); }

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

template <class T> void Scheduler::forget(std::unordered_map<const Component*, std::vector<T*>>& byOwner, T* item) {
    auto it = byOwner.find(item->owner);
    if (it == byOwner.end()) return;
    std::erase(it->second, item);
    if (it->second.empty()) byOwner.erase(it);
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    TreeAccess::markScheduled(owner);
    entries_.push_back(std::make_unique<Entry>(Entry{&owner, h, nextSeq_++}));
    Entry& e = *entries_.back();
    routinesOf_[&owner].push_back(&e);
    resume(e);
    if (!e.handle) return;
    // Started by a routine of this pass: filed after it, so that this pass does not run it again.
    if (inPass_)
        startedInPass_.push_back(&e);
    else
        place(e);
}

void Scheduler::resume(Entry& e) {
    // The routine may start others (the vector grows) or end its own owner; `e` stays put.
    Routine::Handle h = e.handle;
    e.running = true;
    h.promise().wait = {};
    h.resume();
    e.running = false;
    if (h.done() || e.cancelled) {
        h.destroy();
        e.handle = {};
        if (!e.cancelled) { // a cancelled one was forgotten and counted by cancel()
            forget(routinesOf_, &e);
            e.cancelled = true;
            ++ended_;
        }
        return;
    }
    const WaitState& w = h.promise().wait;
    e.wakeAt = w.kind == WaitState::Kind::Seconds ? w.until : -std::numeric_limits<double>::infinity();
}

namespace {
// A wait that never ends (NaN) sleeps at the far end, where a heap can order it.
double sleepKey(double wakeAt) { return std::isnan(wakeAt) ? std::numeric_limits<double>::infinity() : wakeAt; }
} // namespace

void Scheduler::place(Entry& e) {
    e.placed = true;
    if (e.wakeAt == -std::numeric_limits<double>::infinity()) {
        waking_.push_back(&e);
        return;
    }
    sleepers_.push_back(&e);
    std::push_heap(sleepers_.begin(), sleepers_.end(), laterWake);
}

bool Scheduler::laterWake(const Entry* a, const Entry* b) {
    const double ka = sleepKey(a->wakeAt), kb = sleepKey(b->wakeAt);
    return ka > kb || (ka == kb && a->seq > b->seq);
}

bool Scheduler::ready(const Entry& e) const {
    const WaitState& w = e.handle.promise().wait;
    if (w.frame >= frame_) return false; // never resumed in the frame in which it suspended
    switch (w.kind) {
    case WaitState::Kind::Seconds:
        // Even a zero wait ends only once game time has moved: a paused game stands still.
        return reached(w.until) && now_ > w.since;
    case WaitState::Kind::Until:
        return !w.predicate || w.predicate();
    case WaitState::Kind::NextFrame:
    case WaitState::Kind::None:
        return true;
    }
    return true;
}

void Scheduler::run() {
    // The routines due in this pass: those waiting for a frame or a condition, and the sleepers
    // whose wait in seconds has come to its end; they resume in the order they were started,
    // and each condition is tested at its turn (an earlier routine may have made it true).
    inPass_ = true;
    due_.swap(waking_);
    const size_t waiting = due_.size();
    while (!sleepers_.empty() && reached(sleepers_.front()->wakeAt)) {
        std::pop_heap(sleepers_.begin(), sleepers_.end(), laterWake);
        due_.push_back(sleepers_.back());
        sleepers_.pop_back();
    }
    const auto bySeq = [](const Entry* a, const Entry* b) { return a->seq < b->seq; };
    if (due_.size() > waiting) {
        std::sort(due_.begin() + static_cast<long>(waiting), due_.end(), bySeq);
        std::inplace_merge(due_.begin(), due_.begin() + static_cast<long>(waiting), due_.end(), bySeq);
    }
    for (Entry* e : due_) {
        e->placed = false;
        if (!e->cancelled && e->handle && ready(*e)) resume(*e);
    }
    for (Entry* e : due_)
        if (!e->cancelled && e->handle) place(*e);
    due_.clear();
    inPass_ = false;
    for (Entry* e : startedInPass_)
        if (!e->cancelled && e->handle) place(*e);
    startedInPass_.clear();

    size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        Invoke& inv = *invokes_[i];
        while (!inv.cancelled && reached(inv.next)) {
            if (inv.every > 0) {
                inv.next += inv.every;
            } else {
                forget(invokesOf_, &inv);
                inv.cancelled = true;
                invokesDirty_ = true;
            }
            // The call may cancel this invoke or add others; `inv` and its function stay
            // alive until sweep().
            inv.fn();
        }
    }
    sweep();
}

void Scheduler::invokeRepeating(Component& owner, std::function<void()> fn, double first, double every) {
    TreeAccess::markScheduled(owner);
    invokes_.push_back(std::make_unique<Invoke>(Invoke{&owner, std::move(fn), now_ + std::max(0.0, first), every}));
    invokesOf_[&owner].push_back(invokes_.back().get());
}

void Scheduler::cancel(const Component& owner) {
    if (!owner.hasScheduled()) return;
    if (auto it = routinesOf_.find(&owner); it != routinesOf_.end()) {
        std::vector<Entry*> list = std::move(it->second);
        routinesOf_.erase(it);
        for (Entry* e : list) {
            if (e->cancelled) continue;
            e->cancelled = true;
            ++ended_;
            // A routine that cancels its own owner is destroyed once it suspends.
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
    }
    cancelInvokes(owner);
}

void Scheduler::cancelInvokes(const Component& owner) {
    if (!owner.hasScheduled()) return;
    auto it = invokesOf_.find(&owner);
    if (it == invokesOf_.end()) return;
    for (Invoke* inv : it->second)
        inv->cancelled = true;
    invokesOf_.erase(it);
    invokesDirty_ = true;
}

void Scheduler::sweep() {
    // Ended routines are freed once they are half of all (and nothing lists them any more):
    // a battle ends a few each frame among thousands that sleep.
    if (ended_ > 32 && ended_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const auto& e) { return e->cancelled && !e->running && !e->handle && !e->placed; });
        ended_ = static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->cancelled; }));
    }
    if (invokesDirty_) {
        std::erase_if(invokes_, [](const auto& i) { return i->cancelled; });
        invokesDirty_ = false;
    }
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

} // namespace gh
