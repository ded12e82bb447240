/*
 * Turns live engine state into JSON and writes single object properties back from JSON. A full
 * dump walks the scene's objects in order, describes each one with its components, and reads
 * component values through the field table of their registered type. The getter and setter at the
 * end cover, by name, the properties that belong to the object or its transform rather than to a
 * component.
 */
#include "app/StateDump.h"

#include "platform/Address.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TypeRegistry.h"

namespace gh {

json dumpComponent(const Component& c) {
    json out = json::object();
    const TypeInfo& t = c.typeInfo();
    DumpContext d;
    for (auto& f : t.fields)
        out[f.name] = f.save(c, d);
    // Written only when false, so a dump without this key means the component is enabled.
    if (!c.enabled) out["enabled"] = false;
    return out;
}

json dumpObject(const GameObject& o) {
    json j;
    j["path"] = o.path();
    j["active"] = o.activeInHierarchy();
    j["activeSelf"] = o.activeSelf();
    j["tag"] = o.tag();
    Vec3 p = o.transform().position();
    j["position"] = {Codec<float>::shortest(p.x), Codec<float>::shortest(p.y), Codec<float>::shortest(p.z)};
    j["rotation"] = Codec<float>::shortest(o.transform().rotation());
    json comps = json::object();
    for (auto& c : o.components()) {
        std::string key = c->typeInfo().name;
        // JSON keys are unique, so a second component of the same type would overwrite the first.
        // The first keeps the plain type name, the second gets the key formatted with 1, the third
        // finds that taken and gets 2.
        for (int k = 1; comps.contains(key); ++k)
            key = address::formatComponentKey(c->typeInfo().name, static_cast<size_t>(k));
        comps[key] = dumpComponent(*c);
    }
    j["components"] = comps;
    return j;
}

// logFrom is a mark in the engine's log: only lines since it are included, while the rest is the
// state at the time of the call.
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
        // Inactive objects appear in "objects" but add nothing here. Texts are keyed by path, so
        // among active labels sharing a path the last one visited stays.
        for (auto& c : o->components())
            if (auto* l = dynamic_cast<const Label*>(c.get()); l && o->activeInHierarchy()) texts[o->path()] = l->text;
    }
    j["objects"] = objects;
    j["texts"] = texts;
    j["prefs"] = engine.prefs().toJson();
    json log = json::array();
    for (const Log::Line& line : engine.log().since(logFrom))
        log.push_back((line.level == Log::Level::Error ? "error: " : "info: ") + line.text);
    j["log"] = log;
    return j;
}

// Returns false for an unknown name and leaves out untouched.
bool getObjectField(const GameObject& o, const std::string& name, json& out) {
    const Transform& t = o.transform();
    auto v3 = [](Vec3 v) { return json::array({Codec<float>::shortest(v.x), Codec<float>::shortest(v.y), Codec<float>::shortest(v.z)}); };
    if (name == "name")
        out = o.name();
    else if (name == "tag")
        out = o.tag();
    else if (name == "active" || name == "activeInHierarchy")
        out = o.activeInHierarchy();
    else if (name == "activeSelf")
        out = o.activeSelf();
    else if (name == "position")
        out = v3(t.position());
    else if (name == "localPosition")
        out = v3(t.localPosition());
    else if (name == "rotation")
        out = Codec<float>::shortest(t.rotation());
    else if (name == "localRotation")
        out = Codec<float>::shortest(t.localRotation());
    else if (name == "localScale")
        out = v3(t.localScale());
    else if (name == "childCount")
        out = o.childCount();
    else if (name == "path")
        out = o.path();
    else
        return false;
    return true;
}

// A value of the wrong type fails its branch's condition and falls through to the final else, so
// it gets the same error as an unknown or read-only name such as "path", and the object stays
// unchanged. "active" is written through setActive but read back as activeInHierarchy.
bool setObjectField(GameObject& o, const std::string& name, const json& value, std::string& error) {
    // Takes two or three numbers and assigns v only once all have passed. A missing z becomes 0
    // instead of keeping its current value: [3, 4] gives (3, 4, 0), for localScale too.
    auto vec = [&](Vec3& v) {
        if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
        for (auto& e : value)
            if (!fitsFloat(e)) return false;
        v = {value[0].get<float>(), value[1].get<float>(), value.size() > 2 ? value[2].get<float>() : 0.f};
        return true;
    };
    Vec3 v;
    if (name == "name" && value.is_string())
        o.setName(value.get<std::string>());
    else if (name == "tag" && value.is_string())
        o.setTag(value.get<std::string>());
    else if ((name == "active" || name == "activeSelf") && value.is_boolean())
        o.setActive(value.get<bool>());
    else if (name == "position" && vec(v))
        o.transform().setPosition(v);
    else if (name == "localPosition" && vec(v))
        o.transform().setLocalPosition(v);
    else if (name == "localScale" && vec(v))
        o.transform().setLocalScale(v);
    else if (name == "rotation" && fitsFloat(value))
        o.transform().setRotation(value.get<float>());
    else if (name == "localRotation" && fitsFloat(value))
        o.transform().setLocalRotation(value.get<float>());
    else {
        error = "cannot set \"" + name + "\" to " + valueText(value);
        return false;
    }
    return true;
}

} // namespace gh
