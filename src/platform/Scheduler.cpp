#include "platform/Scheduler.h"

#include "platform/Component.h"

#include <algorithm>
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
    entries_.push_back(std::make_unique<Entry>(Entry{&owner, h}));
    Entry& e = *entries_.back();
    routinesOf_[&owner].push_back(&e);
    resume(e);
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
        if (!e.cancelled) forget(routinesOf_, &e); // a cancelled one was forgotten by cancel()
        e.cancelled = true;
        dirty_ = true;
        return;
    }
    const WaitState& w = h.promise().wait;
    e.wakeAt = w.kind == WaitState::Kind::Seconds ? w.until : -std::numeric_limits<double>::infinity();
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
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || !e.handle) continue;
        // ready() would say no: a wait in seconds has not ended yet.
        if (!reached(e.wakeAt)) continue;
        if (ready(e)) resume(e);
    }
    size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        Invoke& inv = *invokes_[i];
        while (!inv.cancelled && reached(inv.next)) {
            if (inv.every > 0) {
                inv.next += inv.every;
            } else {
                forget(invokesOf_, &inv);
                inv.cancelled = true;
                dirty_ = true;
            }
            // The call may cancel this invoke or add others; `inv` and its function stay
            // alive until sweep().
            inv.fn();
        }
    }
    sweep();
}

void Scheduler::invokeRepeating(Component& owner, std::function<void()> fn, double first, double every) {
    invokes_.push_back(std::make_unique<Invoke>(Invoke{&owner, std::move(fn), now_ + std::max(0.0, first), every}));
    invokesOf_[&owner].push_back(invokes_.back().get());
}

void Scheduler::cancel(const Component& owner) {
    if (auto it = routinesOf_.find(&owner); it != routinesOf_.end()) {
        std::vector<Entry*> list = std::move(it->second);
        routinesOf_.erase(it);
        for (Entry* e : list) {
            if (e->cancelled) continue;
            e->cancelled = true;
            dirty_ = true;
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
    auto it = invokesOf_.find(&owner);
    if (it == invokesOf_.end()) return;
    for (Invoke* inv : it->second)
        inv->cancelled = true;
    invokesOf_.erase(it);
    dirty_ = true;
}

void Scheduler::sweep() {
    if (!dirty_) return;
    std::erase_if(entries_, [](const auto& e) { return e->cancelled && !e->running && !e->handle; });
    std::erase_if(invokes_, [](const auto& i) { return i->cancelled; });
    dirty_ = false;
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

} // namespace gh
