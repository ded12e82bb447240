/*
 * Builds a JSON snapshot of the running scene for the testbench. dumpState walks the objects in
 * scene order, and each goes through dumpObject, which hands its components to dumpComponent.
 * Focus, prefs and the log lines from `logFrom` on are then added from the engine.
 */
#include "testbench/StateDump.h"

#include "runtime/Address.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Label.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/TypeRegistry.h"
#include "testbench/FieldProbe.h"

namespace gh {

json dumpComponent(const Component& c) {
    json out = json::object();
    // Read only: the handle of a field is a handle of the live value, written here never.
    Component& live = const_cast<Component&>(c);
    for (const FieldInfo& f : c.typeInfo().fields)
        out[f.name] = f.on(live).get();
    // Written only when false, so a missing "enabled" means the component is on.
    if (!c.enabled) out["enabled"] = false;
    return out;
}

json dumpObject(const GameObject& o) {
    json j;
    // The lookup's result is used unchecked, so each name here must be one that findObjectField
    // knows.
    for (const char* field : {"path", "active", "activeSelf", "tag", "position", "rotation"})
        j[field] = findObjectField(field)->get(o);
    json comps = json::object();
    for (auto& c : o.components()) {
        std::string key = c->typeInfo().name;
        // The first component of a type keeps the bare type name; the second is keyed with k = 1,
        // the third with k = 2, so none overwrites another.
        for (int k = 1; comps.contains(key); ++k)
            key = address::formatComponentKey(c->typeInfo().name, static_cast<size_t>(k));
        comps[key] = dumpComponent(*c);
    }
    j["components"] = comps;
    return j;
}

json dumpFocus(Engine& engine) {
    const NavigationSystem& nav = engine.navigation();
    // Indexed by the value of device(), so the order must match that enum.
    static constexpr const char* kInputs[] = {"pointer", "keyboard", "pad"};
    json on = nullptr;
    if (nav.isOnField())
        on = "field";
    else if (const GameObject* control = nav.focused())
        on = control->path();
    return {{"input", kInputs[static_cast<int>(engine.input().device())]}, {"on", on}};
}

json dumpState(Engine& engine, size_t logFrom) {
    Scene& s = engine.scene();
    json j;
    j["scene"] = s.name();
    j["buildIndex"] = s.buildIndex();
    j["time"] = engine.time().time();
    j["timeScale"] = engine.time().timeScale();
    j["frame"] = engine.time().frameCount();
    json objects = json::array();
    json texts = json::object();
    for (GameObject* o : s.objectsInOrder()) {
        objects.push_back(dumpObject(*o));
        // Labels on inactive objects are left out here but still appear under "objects".
        for (auto& c : o->components())
            if (auto* l = dynamic_cast<const Label*>(c.get()); l && o->activeInHierarchy()) texts[o->path()] = l->text;
    }
    j["objects"] = objects;
    j["texts"] = texts;
    j["focus"] = dumpFocus(engine);
    j["prefs"] = engine.prefs().toJson();
    json log = json::array();
    for (const Log::Line& line : engine.log().since(logFrom))
        log.push_back((line.level == Log::Level::Error ? "error: " : "info: ") + line.text);
    j["log"] = log;
    return j;
}

} // namespace gh
