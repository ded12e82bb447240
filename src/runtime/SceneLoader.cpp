/*
 * Turns parsed JSON into GameObject trees in two steps. build() walks the document, creates
 * objects and components and queues their field values in pending_; applyPending() writes those
 * values once the whole tree stands, so a value may refer to an object that comes later in the
 * document. Queue order decides which value wins when a field is given twice. Bad input is logged
 * and counted, and the rest goes on loading. The queue holds raw pointers into the tree, so it has
 * to be applied while the tree is alive.
 */
#include "runtime/SceneLoader.h"

#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// The layout is read once here, so a loader keeps the phone setting it was made with.
SceneLoader::SceneLoader(Engine& engine) : resources_(&engine.resources()), log_(&engine.log()), phone_(engine.isPhoneLayout()) {}

// Counts and logs, but stops nothing; the caller decides what to skip. With file "a.json" and path
// "HUD/Bar" the message starts "SCENE: [a.json / HUD/Bar]"; an empty path leaves just the file.
void SceneLoader::fail(const std::string& objectPath, const std::string& what) {
    ++errors_;
    log_->error("SCENE: [" + file_ + (objectPath.empty() ? "" : " / " + objectPath) + "] " + what);
}

namespace {
// ("HUD", "Bar") gives "HUD/Bar", ("", "Bar") gives "Bar" and ("HUD", "") gives "HUD", so no path
// gets a stray slash.
std::string joinPath(const std::string& parent, const std::string& name) {
    if (parent.empty() || name.empty()) return parent.empty() ? name : parent; // "" names the object itself
    return parent + "/" + name;
}

// "comment" holds notes for level designers and is ignored.
const char* const kObjectKeys[] = {"name",     "tag",      "active", "position", "rotation", "scale",   "components",
                                   "children", "template", "set",    "comment",  "phone",    "phoneSet"};
} // namespace

// The tests run from left to right: "objects" is looked up only in an object known to hold that
// key.
bool SceneLoader::isSceneDocument(const json& doc) { return doc.is_object() && doc.contains("objects") && doc["objects"].is_array(); }

void SceneLoader::loadInto(Scene& scene, const json& doc, const std::string& file) {
    file_ = file;
    if (!isSceneDocument(doc)) {
        fail("", "a scene file is {\"objects\": [...]}; nothing loaded");
        return;
    }
    // A rejected aspect leaves the scene's own values as they were, because readAspect() writes
    // its results only on success.
    if (doc.contains("aspect")) readAspect(doc["aspect"], scene.designAspect, scene.maxAspect);
    if (doc.contains("phone")) {
        const json& phone = doc["phone"];
        if (!phone.is_object()) {
            fail("", "\"phone\" must hold the scene's values on a phone: {\"aspect\": ...}");
        } else {
            for (auto& [key, value] : phone.items())
                if (key != "aspect") fail("", "unknown key \"" + key + "\" in \"phone\"");
            // Read into locals, so that a phone aspect is checked in both layouts but reaches the
            // scene only in the phone's. readAspect() must stay before phone_ in the condition, or
            // errors would go unreported elsewhere. Coming after the general "aspect", it
            // overrides it.
            float narrowest = 0, widest = 0;
            if (phone.contains("aspect") && readAspect(phone["aspect"], narrowest, widest) && phone_) {
                scene.designAspect = narrowest;
                scene.maxAspect = widest;
            }
        }
    }
    for (const json& obj : doc["objects"]) {
        auto tree = build(obj, "");
        // Adopting moves ownership, not the object, so the pointers queued by build() stay valid.
        // A root that failed to build is skipped and its siblings still load.
        if (tree) scene.adopt(std::move(tree), nullptr);
    }
    LoadContext ctx;
    ctx.resources = resources_;
    ctx.log = log_;
    ctx.scene = &scene;
    ctx.file = file;
    // Must follow the loop above: values are applied with all the roots in the scene, where
    // references can find them.
    applyPending(ctx);
    // The context counts the errors met while applying values; they are added to those from
    // building.
    errors_ += ctx.errors;
}

bool SceneLoader::readAspect(const json& aspect, float& narrowest, float& widest) {
    // Both bounds are excluded. Comparing as double keeps the test apart from the later narrowing
    // to float.
    auto ratio = [](const json& v) { return v.is_number() && v.get<double>() > 0.01 && v.get<double>() < 100; };
    if (ratio(aspect)) {
        narrowest = widest = aspect.get<float>();
        return true;
    }
    // [1.7778, 2.4] is taken as a range and [2.4, 1.7778] is refused; two equal ends are allowed
    // and mean the same as a single number.
    if (aspect.is_array() && aspect.size() == 2 && ratio(aspect[0]) && ratio(aspect[1]) &&
        aspect[0].get<double>() <= aspect[1].get<double>()) {
        narrowest = aspect[0].get<float>();
        widest = aspect[1].get<float>();
        return true;
    }
    fail("",
         "\"aspect\" must be a positive number (width / height, 0.01 to 100) or a range [narrowest, widest], found " + valueText(aspect));
    return false;
}

std::unique_ptr<GameObject> SceneLoader::loadTemplate(const json& doc, const std::string& file) {
    file_ = file;
    if (!doc.is_object()) {
        fail("", "a template file is one object; not loaded");
        return nullptr;
    }
    auto root = build(doc, "");
    // build() gives null only before it queues anything for that object, so no queued value is
    // left pointing at a lost root.
    if (!root) return nullptr;
    LoadContext ctx;
    ctx.resources = resources_;
    ctx.log = log_;
    // A template has no scene yet, so the context gets the root itself as the place where
    // reference paths start.
    ctx.root = root.get();
    ctx.file = file;
    applyPending(ctx);
    errors_ += ctx.errors;
    return root;
}

// Builds one object and, by recursion, its children. Null means the entry was skipped, children
// included; other errors leave a usable object. The order of the steps below is the order in which
// values are queued, hence which one wins: own transform, components, "set", "phoneSet", then
// "phone".
std::unique_ptr<GameObject> SceneLoader::build(const json& obj, const std::string& parentPath) {
    if (!obj.is_object()) {
        fail(parentPath, "an object entry must be a JSON object, found " + dumpJson(obj));
        return nullptr;
    }
    // Types are checked before anything is read: a "name" of another kind is reported below.
    std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : std::string();
    std::unique_ptr<GameObject> o;
    if (obj.contains("template")) {
        const json& t = obj["template"];
        // A "template" that is no string becomes an empty reference and ends in the same error as
        // a missing one.
        TemplateRef tmpl = t.is_string() ? resources_->loadTemplate(t.get<std::string>()) : TemplateRef{};
        if (!tmpl) {
            fail(joinPath(parentPath, name.empty() ? dumpJson(t) : name), "template " + dumpJson(t) + " not found; object skipped");
            return nullptr;
        }
        // The instance is a clone, so names, tags and values set below do not alter the template
        // it came from.
        o = cloneTree(*tmpl.root);
        // Without a name of its own the instance keeps the name of the template's root.
        if (!name.empty()) o->setName(name);
    } else {
        o = std::make_unique<GameObject>(name.empty() ? "GameObject" : name);
    }
    // Uses the final name, so an unnamed instance is reported under its template's name and an
    // unnamed plain object as "GameObject".
    std::string path = joinPath(parentPath, o->name());
    for (auto& [key, value] : obj.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            fail(path, "unknown object key \"" + key + "\"");
    }
    if (obj.contains("name") && !obj["name"].is_string()) fail(path, "\"name\" must be a string");
    if (obj.contains("tag")) {
        if (obj["tag"].is_string())
            o->setTag(obj["tag"].get<std::string>());
        else
            fail(path, "\"tag\" must be a string");
    }
    if (obj.contains("active")) {
        if (obj["active"].is_boolean())
            o->setActive(obj["active"].get<bool>());
        else
            fail(path, "\"active\" must be true or false");
    }
    // The short keys of the file become the local names that applyTransformFields() knows:
    // "position" here is relative to the parent, while "position" in that function sets the world
    // position. The values are checked there, not here.
    json transform = json::object();
    if (obj.contains("position")) transform["localPosition"] = obj["position"];
    if (obj.contains("rotation")) transform["localRotation"] = obj["rotation"];
    if (obj.contains("scale")) transform["localScale"] = obj["scale"];
    // With none of the three keys nothing is queued, and an instance keeps its template's
    // transform.
    if (!transform.empty()) pending_.push_back({o.get(), nullptr, transform, path, "Transform"});

    // Before "set", so that "set" can also reach components added by this entry.
    if (obj.contains("components")) addComponents(*o, obj["components"], path);
    // "phoneSet" is "set" on a phone: after it, and checked but left unused elsewhere.
    for (const char* key : {"set", "phoneSet"}) {
        if (!obj.contains(key)) continue;
        // "set" holds in both layouts; "phoneSet" takes effect just on a phone.
        const bool apply = std::string(key) == "set" || phone_;
        const json& set = obj[key];
        if (!set.is_object()) {
            fail(path, "\"" + std::string(key) + "\" must map object paths to component values");
            continue;
        }
        for (auto& [sub, types] : set.items()) {
            // The children of this entry are not built yet, so a path can reach objects of the
            // cloned template but not those listed under "children".
            GameObject* target = o->findByPath(sub);
            std::string targetPath = joinPath(path, sub);
            if (!target) {
                fail(targetPath, "no object \"" + sub + "\" in the template instance");
                continue;
            }
            if (!types.is_object()) {
                fail(targetPath, "expected {\"TypeName\": {fields}}");
                continue;
            }
            setValues(*target, types, targetPath, apply);
        }
    }
    // Queued after "set" and "phoneSet", so on a phone these values win over both for the same
    // field of this object.
    if (obj.contains("phone")) readPhoneValues(*o, obj["phone"], path);
    if (obj.contains("children")) {
        if (!obj["children"].is_array()) {
            fail(path, "\"children\" must be a list");
        } else {
            for (const json& ch : obj["children"]) {
                auto child = build(ch, path);
                if (!child) continue;
                // The child's values are already queued by pointer; handing over ownership does
                // not move the object.
                o->addChild(std::move(child));
            }
        }
    }
    return o;
}

// Finds the component for each type name and queues its fields; with apply false nothing is
// queued.
void SceneLoader::setValues(GameObject& target, const json& types, const std::string& targetPath, bool apply) {
    for (auto& [typeName, fields] : types.items()) {
        // The transform is not looked up in the type registry; a null component in the queue
        // stands for it.
        if (typeName == "Transform") {
            if (apply) pending_.push_back({&target, nullptr, fields, targetPath, "Transform"});
            continue;
        }
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        // The match is on the exact type, not on a base class, and the first one found is taken:
        // of two components of one type on an object, the second cannot be reached from here.
        Component* comp = nullptr;
        if (type)
            for (auto& c : target.components())
                if (const Component& each = *c; std::type_index(typeid(each)) == type->type) {
                    comp = c.get();
                    break;
                }
        if (!comp) {
            fail(targetPath, "no component " + typeName + " to set");
            continue;
        }
        if (apply) {
            pending_.push_back({&target, comp, fields, targetPath, typeName});
            continue;
        }
        // Not the phone's layout: the values are checked on a copy of the component.
        if (!fields.is_object()) {
            fail(targetPath, typeName + " in \"phone\" expects {field: value, ...}");
            continue;
        }
        for (auto& [key, value] : fields.items())
            if (!comp->typeInfo().findField(key)) fail(targetPath, "unknown field \"" + key + "\" on " + typeName + " in \"phone\"");
    }
}

void SceneLoader::readPhoneValues(GameObject& o, const json& phone, const std::string& path) {
    if (!phone.is_object()) {
        fail(path, "\"phone\" must hold the object's values on a phone: {\"TypeName\": {fields}}");
        return;
    }
    // A copy, because "active" is taken out below and what remains must be type names alone.
    json types = phone;
    if (types.contains("active")) {
        // The type is checked in both layouts, the value used just on a phone. It is set at once,
        // not queued, and replaces the object's plain "active", which build() has already read.
        if (!types["active"].is_boolean())
            fail(path, "\"active\" in \"phone\" must be true or false");
        else if (phone_)
            o.setActive(types["active"].get<bool>());
        // Left in, it would be looked up as a component type and reported.
        types.erase("active");
    }
    setValues(o, types, path, phone_);
}

void SceneLoader::addComponents(GameObject& o, const json& list, const std::string& path) {
    if (!list.is_array()) {
        fail(path, "\"components\" must be a list");
        return;
    }
    for (const json& entry : list) {
        // A faulty entry is skipped by itself; the entries after it still become components.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            fail(path, "a component entry needs a \"type\" name: " + dumpJson(entry));
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) {
            fail(path, "unknown component type \"" + typeName + "\"");
            continue;
        }
        auto comp = type->create();
        // Taken before the move below, since the queue needs the pointer after the object has
        // become the owner.
        Component* raw = comp.get();
        o.addComponent(std::move(comp));
        // "type" and "enabled" are dealt with here and removed from the copy, so that
        // applyFields() does not look them up as fields.
        json fields = entry;
        fields.erase("type");
        if (fields.contains("enabled")) {
            if (fields["enabled"].is_boolean())
                raw->enabled = fields["enabled"].get<bool>();
            else
                fail(path, typeName + ".enabled must be true or false");
            fields.erase("enabled");
        }
        pending_.push_back({&o, raw, fields, path, typeName});
    }
}

// Applies values in the order they were queued, so later ones overwrite earlier ones. If a
// component entry gives a field 1, "set" gives 2 and "phone" gives 3, the field ends at 3 on a
// phone and at 2 elsewhere.
void SceneLoader::applyPending(LoadContext& ctx) {
    for (Pending& p : pending_) {
        ctx.objectPath = p.objectPath;
        ctx.type = p.type;
        if (p.component)
            applyFields(*p.component, p.fields, ctx);
        else
            applyTransformFields(*p.object, p.fields, ctx);
    }
    // The pointers in the queue belong to this load; the next one starts with an empty queue.
    pending_.clear();
    ctx.type.clear();
    ctx.field.clear();
}

bool applyFields(Component& c, const json& fields, LoadContext& ctx) {
    if (!fields.is_object()) {
        ctx.field.clear();
        ctx.fail("expected {field: value, ...}");
        return false;
    }
    const TypeInfo& type = c.typeInfo();
    bool ok = true;
    for (auto& [key, value] : fields.items()) {
        // Set before the lookup, so that an error in this field is reported under its name.
        ctx.field = key;
        const FieldInfo* f = type.findField(key);
        if (!f) {
            ctx.fail("unknown field \"" + key + "\" on " + type.name);
            ok = false;
            continue;
        }
        // load() stands before ok on purpose: the other way round, one bad field would keep those
        // after it from being loaded.
        ok = f->load(c, value, ctx) && ok;
    }
    ctx.field.clear();
    return ok;
}

// Sets each value it can read and returns false if one or more failed; a value that fails to load
// leaves that part of the transform as it was.
bool applyTransformFields(GameObject& o, const json& fields, LoadContext& ctx) {
    if (!fields.is_object()) {
        ctx.fail("expected transform values");
        return false;
    }
    bool ok = true;
    FieldOptions none;
    for (auto& [key, value] : fields.items()) {
        ctx.field = key;
        if (key == "localPosition" || key == "position") {
            Vec3 v;
            if (!Codec<Vec3>::load(v, value, ctx, none)) {
                ok = false;
                continue;
            }
            // The plain name sets the world value, the "local" name the one relative to the
            // parent; rotation below follows the same pattern.
            if (key == "position")
                o.transform().setPosition(v);
            else
                o.transform().setLocalPosition(v);
        } else if (key == "localRotation" || key == "rotation") {
            float r = 0;
            if (!Codec<float>::load(r, value, ctx, none)) {
                ok = false;
                continue;
            }
            if (key == "rotation")
                o.transform().setRotation(r);
            else
                o.transform().setLocalRotation(r);
        } else if (key == "localScale") {
            // One number scales evenly: 2 becomes (2, 2, 2).
            if (isNumberOrOverflow(value)) {
                float s = 0;
                if (!Codec<float>::load(s, value, ctx, none)) {
                    ok = false;
                    continue;
                }
                o.transform().setLocalScale({s, s, s});
                continue;
            }
            Vec3 v;
            if (!Codec<Vec3>::load(v, value, ctx, none)) {
                ok = false;
                continue;
            }
            // A flat scale leaves depth alone: [2, 3] becomes (2, 3, 1).
            if (value.is_array() && value.size() == 2) v.z = 1;
            o.transform().setLocalScale(v);
        } else {
            ctx.fail("unknown field \"" + key + "\" on Transform");
            ok = false;
        }
    }
    ctx.field.clear();
    return ok;
}

} // namespace gh
