#pragma once
// Test components for the runtime tests: `Probe` writes every engine call it receives into a
// shared trace ("label:start", "label:update", ...) and runs optional hooks, so a test can see
// what the engine called and in which order.

#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gh::test {

/// Calls seen by probes since the last `clearTrace()`, oldest first.
inline std::vector<std::string>& trace() {
    static std::vector<std::string> lines;
    return lines;
}
inline void clearTrace() { trace().clear(); }
inline void note(std::string line) { trace().push_back(std::move(line)); }
inline long countOf(const std::string& line) { return std::count(trace().begin(), trace().end(), line); }
inline bool traced(const std::string& line) { return countOf(line) > 0; }
/// Position of the first `line` in the trace, or -1.
inline long indexOf(const std::string& line) {
    auto it = std::find(trace().begin(), trace().end(), line);
    return it == trace().end() ? -1 : static_cast<long>(it - trace().begin());
}
/// Only the lines that start with `prefix`.
inline std::vector<std::string> traceOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : trace())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

/// The lines that do not start with `prefix`.
inline std::vector<std::string> traceWithout(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : trace())
        if (l.rfind(prefix, 0) != 0) out.push_back(l);
    return out;
}

class Probe : public Component {
public:
    std::string label = "probe";
    int number = 0;
    Ref<GameObject> other;
    Ref<Probe> peer;
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixed, onDestroyed;

    /// What `start()` saw of `number` (a creator's setting must be in place by then).
    int numberAtStart = -1;
    int updates = 0;
    int fixedUpdates = 0;

    void awake() override { call("awake", onAwake); }
    void start() override {
        numberAtStart = number;
        call("start", onStart);
    }
    void update() override {
        ++updates;
        call("update", onUpdate);
    }
    void fixedUpdate() override {
        ++fixedUpdates;
        call("fixedUpdate", onFixed);
    }
    void onDestroy() override { call("onDestroy", onDestroyed); }
    void onPointerEnter() override { note(label + ":enter"); }
    void onPointerExit() override { note(label + ":exit"); }
    void onPointerDown() override { note(label + ":down"); }
    void onPointerUp() override { note(label + ":up"); }
    void onPointerClick() override { note(label + ":click"); }

    /// Button-bound operation: notes its argument.
    void Hit(int amount) {
        number += amount;
        note(label + ":Hit " + std::to_string(amount));
    }

    static void describe(TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label)
            .field("number", &Probe::number)
            .field("other", &Probe::other)
            .field("peer", &Probe::peer)
            .method("Hit", &Probe::Hit);
    }

private:
    void call(const char* what, const std::function<void(Probe&)>& hook) {
        note(label + ":" + what);
        if (hook) hook(*this);
    }
};

/// A second probe type, for searches by exact type.
class OtherProbe : public Probe {
public:
    static void describe(TypeBuilder<OtherProbe>& t) { t.field("label", &OtherProbe::label); }
};

inline void registerProbeTypes() {
    auto& r = TypeRegistry::global();
    {
        auto b = r.add<Probe>("Probe");
        Probe::describe(b);
    }
    {
        auto b = r.add<OtherProbe>("OtherProbe");
        OtherProbe::describe(b);
    }
}

/// Adds an object with a labelled probe (labelled before its awake()).
template <class S> Probe& addProbe(S& scene, const std::string& name, const std::string& label, GameObject* parent = nullptr) {
    auto o = std::make_unique<GameObject>(name);
    Probe& p = o->addComponent<Probe>();
    p.label = label;
    scene.adopt(std::move(o), parent);
    return p;
}

} // namespace gh::test
