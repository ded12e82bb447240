/*
 * Turns a selector into a live Place and reads, writes, counts or presses what it names.
 * Resolution has two stages: base() settles the starting object and perhaps a component, then
 * walk() takes the field steps from there, going on into another object whenever a reference is
 * followed. The string forms of get, set and object go through find(), and failures travel up as
 * Error values. A Place holds plain pointers into the running scene and owns nothing, so use it
 * before the objects it names can be removed.
 */
#include "testbench/FieldProbe.h"

#include "runtime/Address.h"
#include "runtime/BoxCollider.h"
#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/RectTransform.h"

#include <cmath>

namespace gh {

// =============================================================================================
// [SECTION] fields every object has
// =============================================================================================

namespace {

json vec3(Vec3 v) { return json::array({Codec<float>::shortest(v.x), Codec<float>::shortest(v.y), Codec<float>::shortest(v.z)}); }

/// [x, y] or [x, y, z] (z 0 when left out).
bool readVec3(const json& value, Vec3& v) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
    // Every entry is checked before the first is converted, so v is written only when the whole
    // value fits.
    for (auto& e : value)
        if (!fitsFloat(e)) return false;
    // A missing z is 0 and not the object's present z: writing [3, 4] to a position at z 5 moves
    // it to z 0.
    v = {value[0].get<float>(), value[1].get<float>(), value.size() > 2 ? value[2].get<float>() : 0.f};
    return true;
}

// The Transform setter is a template argument so that each instantiation is a plain function,
// which is what ObjectField::set can point to. The value is read in full first, so a refused one
// leaves the transform alone.
template <void (Transform::*Set)(Vec3)> bool setVector(GameObject& o, const json& v) {
    Vec3 value;
    if (!readVec3(v, value)) return false;
    (o.transform().*Set)(value);
    return true;
}

template <void (Transform::*Set)(float)> bool setDegrees(GameObject& o, const json& v) {
    if (!fitsFloat(v)) return false;
    (o.transform().*Set)(v.get<float>());
    return true;
}

// Serves both "active" and "activeSelf". "active" reads activeInHierarchy() but is written through
// setActive(), so the value read back also depends on the object's parents.
bool setActive(GameObject& o, const json& v) {
    if (!v.is_boolean()) return false;
    o.setActive(v.get<bool>());
    return true;
}

} // namespace

// The table is built on the first call and not changed afterwards, so pointers to its entries, as
// findObjectField() returns and Place keeps, stay valid. The lambdas capture nothing, which lets
// them convert to function pointers. A null setter marks a field that is only read, and set()
// tests for it.
const std::vector<ObjectField>& objectFields() {
    static const std::vector<ObjectField> table = {
        {"name", [](const GameObject& o) { return json(o.name()); },
         [](GameObject& o, const json& v) {
             // No conversion is made: the number 5 is refused as a name, not turned into "5".
             if (!v.is_string()) return false;
             o.setName(v.get<std::string>());
             return true;
         }},
        {"tag", [](const GameObject& o) { return json(o.tag()); },
         [](GameObject& o, const json& v) {
             if (!v.is_string()) return false;
             o.setTag(v.get<std::string>());
             return true;
         }},
        {"active", [](const GameObject& o) { return json(o.activeInHierarchy()); }, setActive},
        {"activeSelf", [](const GameObject& o) { return json(o.activeSelf()); }, setActive},
        {"activeInHierarchy", [](const GameObject& o) { return json(o.activeInHierarchy()); }, nullptr},
        {"position", [](const GameObject& o) { return vec3(o.transform().position()); }, setVector<&Transform::setPosition>},
        {"localPosition", [](const GameObject& o) { return vec3(o.transform().localPosition()); }, setVector<&Transform::setLocalPosition>},
        {"rotation", [](const GameObject& o) { return json(Codec<float>::shortest(o.transform().rotation())); },
         setDegrees<&Transform::setRotation>},
        {"localRotation", [](const GameObject& o) { return json(Codec<float>::shortest(o.transform().localRotation())); },
         setDegrees<&Transform::setLocalRotation>},
        {"localScale", [](const GameObject& o) { return vec3(o.transform().localScale()); }, setVector<&Transform::setLocalScale>},
        {"childCount", [](const GameObject& o) { return json(o.childCount()); }, nullptr},
        {"path", [](const GameObject& o) { return json(o.path()); }, nullptr},
    };
    return table;
}

const ObjectField* findObjectField(std::string_view name) {
    for (const ObjectField& f : objectFields())
        if (name == f.name) return &f;
    return nullptr;
}

// walk() fills in at most one of field and objectField. With neither, the Place is an object or a
// component, and both give the object's path.
json Place::value() const {
    if (field) return field.get();
    if (objectField) return objectField->get(*object);
    return object->path();
}

// =============================================================================================
// [SECTION] selectors
// =============================================================================================

namespace {

// Compares the exact dynamic type, so a component of a class derived from the named one does not
// match. With several of the type, the first in the object's order is taken.
Component* componentOfType(GameObject& o, const TypeInfo& type) {
    for (auto& c : o.components())
        if (const Component& comp = *c; std::type_index(typeid(comp)) == type.type) return c.get();
    return nullptr;
}

/// The component `typeName` on the object; "Transform" is the object itself (no component).
Result<Component*> pickComponent(GameObject& o, const std::string& typeName) {
    // A null component here is a success, told apart from the Error below. It cannot by itself say
    // that only object fields are allowed, so find() and walk() carry that in transformOnly.
    if (typeName == "Transform") return static_cast<Component*>(nullptr);
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (Component* c = type ? componentOfType(o, *type) : nullptr) return c;
    return Error{"no " + typeName + " on \"" + o.path() + "\""};
}

} // namespace

// base() indexes this list and count() returns its size, so both agree: when "@Type" counts 3,
// "@Type#0" to "@Type#2" resolve and "@Type#3" is an error.
std::vector<Component*> FieldProbe::components(const TypeInfo& type) const {
    std::vector<Component*> out;
    for (Component* c : engine_.scene().componentsOfType(type.type))
        if (!c->gameObject().isDestroying()) out.push_back(c);
    return out;
}

Result<Place> FieldProbe::base(const address::Selector& s) const {
    Place at;
    if (s.byType) {
        const TypeInfo* type = TypeRegistry::global().find(s.typeName);
        if (!type) return Error{"unknown component type \"" + s.typeName + "\""};
        const std::vector<Component*> all = components(*type);
        if (s.typeIndex >= all.size())
            return Error{"no @" + s.typeName + (s.typeIndex ? "#" + std::to_string(s.typeIndex) : "") + " in the scene"};
        at.object = &all[s.typeIndex]->gameObject();
        at.component = all[s.typeIndex];
    } else {
        at.object = address::findPath(engine_.scene().roots(), s.path);
        if (!at.object) {
            std::string text;
            for (auto& seg : s.path)
                text += (text.empty() ? "" : "/") + address::formatSegment(seg.name, seg.index);
            return Error{"no object \"" + text + "\""};
        }
    }
    // A component named after the object replaces the one found by type, and "Transform" resets it
    // to null.
    if (!s.component.empty()) {
        Result<Component*> picked = pickComponent(*at.object, s.component);
        if (!picked) return Error{picked.error()};
        at.component = *picked;
    }
    return at;
}

// Each turn of the outer loop handles one object. For "@GameManagerScr.winMenu.position", the
// first turn finds winMenu on the component; if its value has no member "position", the reference
// is followed, and the second turn finds "position" among the fields every object has.
Result<Place> FieldProbe::walk(Place at, bool transformOnly, const std::vector<address::FieldStep>& steps) const {
    size_t i = 0;
    while (i < steps.size()) {
        const address::FieldStep& step = steps[i];
        // The field: on the component named, else on the first of the object's components that
        // has one of that name (PATH:Transform: only the fields every object has).
        Component* comp = at.component;
        const FieldInfo* info = nullptr;
        // A component already chosen is the only one searched; there is no falling back to its
        // neighbours or to the object's own fields.
        if (comp) {
            info = comp->typeInfo().findField(step.name);
        } else if (!transformOnly) {
            for (auto& c : at.object->components())
                if ((info = c->typeInfo().findField(step.name))) {
                    comp = c.get();
                    break;
                }
        }
        if (!info) {
            // Component fields were tried first, so one called "name" hides the object's name. An
            // object field must be the last step and plain: "position" resolves, "position[0]"
            // does not.
            if (!at.component && step.indexes.empty() && step.component.empty() && i + 1 == steps.size())
                if (const ObjectField* f = findObjectField(step.name)) return Place{at.object, nullptr, {}, f, step.text};
            return Error{"no field \"" + step.name + "\" on " +
                         (at.component ? at.component->typeInfo().name
                                       : (transformOnly ? std::string("Transform") : "\"" + at.object->path() + "\""))};
        }
        // Into the field's value: list entries and record fields, until a reference is followed.
        FieldHandle h = info->on(*comp);
        // Starts anew for each object, so fieldText holds only the steps since the last reference
        // followed.
        std::string text;
        bool followed = false;
        while (true) {
            const address::FieldStep& s = steps[i];
            // Each index goes into the result of the one before, so [2][5] is entry 5 of entry 2.
            // The handle is tested after each, before it is used again.
            for (size_t k : s.indexes) {
                h = h.entry(k);
                if (!h)
                    return Error{"index [" + (k == address::kBeyond ? std::string("...") : std::to_string(k)) + "] out of range in \"" +
                                 s.text + "\""};
            }
            text += (text.empty() ? "" : ".") + s.text;
            ++i;
            // i already points at the next step, while s is the one just taken. A member of the
            // value wins over following a reference. A reference in last place with no component
            // picked is not followed: the Place stays on the field, so it can be written, and
            // object() can still resolve it.
            if (!s.component.empty() || (i < steps.size() && !h.member(steps[i].name))) {
                // A reference: go on into the object it refers to (and the component picked there).
                GameObject* o = h.target();
                if (!o)
                    return Error{i < steps.size()
                                     ? "cannot read \"" + steps[i].name + "\" of " + info->name + " (" + dumpJson(h.get()) + ")"
                                     : "\"" + s.name + "\" refers to no object (" + dumpJson(h.get()) + ")"};
                // A fresh Place drops the previous object's component; otherwise the next turn
                // would look for the field there.
                at = Place();
                at.object = o;
                if (!s.component.empty()) {
                    Result<Component*> picked = pickComponent(*o, s.component);
                    if (!picked) return Error{picked.error()};
                    at.component = *picked;
                }
                // The restriction belongs to the latest object only, so it is set again at each
                // reference.
                transformOnly = s.component == "Transform";
                followed = true;
                break;
            }
            if (i >= steps.size()) break;
            // Cannot miss: the condition above has just found this member.
            h = h.member(steps[i].name);
        }
        // comp is the component the field was found on, even when the selector named none. set()
        // relies on it for its context.
        if (!followed) return Place{at.object, comp, h, nullptr, text};
    }
    // Reached when there were no steps, or when the last one picked a component on the object
    // referred to. The Place then has no field.
    return at;
}

Result<Place> FieldProbe::find(const address::Selector& s) const {
    Result<Place> at = base(s);
    if (!at) return at;
    return walk(*at, s.component == "Transform", s.fields);
}

Result<Place> FieldProbe::find(std::string_view selector) const {
    const Result<address::Selector> s = address::parseSelector(selector);
    if (!s) return Error{s.error()};
    return find(*s);
}

Result<json> FieldProbe::get(std::string_view selector) const {
    Result<Place> p = find(selector);
    if (!p) return Error{p.error()};
    return p->value();
}

Result<> FieldProbe::set(std::string_view selector, const json& value, const std::string& source) const {
    Result<Place> p = find(selector);
    if (!p) return Error{p.error()};
    return set(*p, value, source);
}

Result<> FieldProbe::set(const Place& p, const json& value, const std::string& source) const {
    if (p.objectField) {
        // A read-only field and a value that does not fit end in the same error.
        if (p.objectField->set && p.objectField->set(*p.object, value)) return {};
        return Error{"cannot set \"" + std::string(p.objectField->name) + "\" to " + valueText(value)};
    }
    if (!p.field) return Error{"not a field"};
    // A Place with a field must also have its component, which is read here without a test; walk()
    // sets the two together.
    LoadContext ctx;
    ctx.resources = &engine_.resources();
    ctx.scene = &engine_.scene();
    ctx.file = source;
    ctx.objectPath = p.component->gameObject().path();
    ctx.type = p.component->typeInfo().name;
    ctx.field = p.fieldText;
    // The reason left in the context is preferred; the general text is used only when there is
    // none.
    if (!p.field.set(value, ctx)) return Error{ctx.lastError.empty() ? "bad value " + valueText(value) : ctx.lastError};
    return {};
}

Result<GameObject*> FieldProbe::object(const Place& p, std::string_view selector) const {
    if (p.isObject()) return p.object;
    if (GameObject* o = p.field.target()) return o;
    return Error{"\"" + std::string(selector) + "\" names no object"};
}

Result<GameObject*> FieldProbe::object(std::string_view selector) const {
    Result<Place> p = find(selector);
    if (!p) return Error{p.error()};
    return object(*p, selector);
}

Result<size_t> FieldProbe::count(std::string_view selector) const {
    const Result<address::Selector> parsed = address::parseSelector(selector);
    if (!parsed) return Error{parsed.error()};
    const address::Selector& s = *parsed;
    // "@Type" alone counts the components; "@Type#0" is one of them.
    if (s.byType && s.typeIndex == 0 && s.component.empty() && s.fields.empty() && selector.find('#') == std::string_view::npos) {
        const TypeInfo* type = TypeRegistry::global().find(s.typeName);
        if (!type) return Error{"unknown component type \"" + s.typeName + "\""};
        return components(*type).size();
    }
    Result<Place> p = find(s);
    if (!p) return Error{p.error()};
    if (p->isObject()) return p->object->childCount();
    // No size means the field is not a list, and its JSON value decides below. Object fields take
    // that way too: "position" counts 3.
    if (std::optional<size_t> n = p->field ? p->field.size() : std::nullopt) return *n;
    // A vector or a colour counts its numbers.
    const json v = p->value();
    if (!v.is_array()) return Error{"\"" + std::string(selector) + "\" is not a list"};
    return v.size();
}

// =============================================================================================
// [SECTION] where a player presses
// =============================================================================================

Result<GameObject*> FieldProbe::cell(double column, double row) const {
    // Far outside any grid (and outside the int range) is no cell either.
    const int c = std::fabs(column) < 1e6 ? static_cast<int>(column) : -1, r = std::fabs(row) < 1e6 ? static_cast<int>(row) : -1;
    // Made before the lookups so that each failure gives the same reason. The numbers are the
    // converted ones: column 2.7 appears as 2, and one out of range or not a number as -1.
    const Error none{"no cell at column " + std::to_string(c) + ", row " + std::to_string(r)};
    const TypeInfo* grid = TypeRegistry::global().find("LevelManager");
    const FieldInfo* cells = grid ? grid->findField("allCells") : nullptr;
    const std::vector<Component*> managers = grid ? components(*grid) : std::vector<Component*>();
    // Negative values must stop here, since the casts to size_t below would turn them into huge
    // indexes.
    if (!cells || managers.empty() || c < 0 || r < 0) return none;
    // Rows come first: column 3, row 1 reads allCells[1][3] of the first manager. An index past
    // the end is not tested here; the chain counts on an empty handle giving a null target.
    GameObject* o = cells->on(*managers.front()).entry(static_cast<size_t>(r)).entry(static_cast<size_t>(c)).target();
    if (!o) return none;
    return o;
}

Result<Vec2> FieldProbe::toScreen(Vec3 world) const {
    const Camera* camera = engine_.mainCamera();
    if (!camera) return Error{"no camera to convert world positions"};
    const Vec3 s = camera->worldToScreen(world);
    return Vec2{s.x, s.y};
}

Result<Vec2> FieldProbe::pressPoint(const GameObject& o) const {
    // A laid-out rectangle is already in screen pixels and needs no camera. One not yet laid out
    // is passed over in favour of the collider.
    if (const auto* rect = o.getComponent<RectTransform>(); rect && rect->laidOut) return rect->screenRect.center();
    if (const auto* collider = o.getComponent<BoxCollider>()) {
        const Vec2 c = collider->worldBounds().center();
        // The collider's centre is in world units and is projected from z 0, so this way fails
        // when there is no main camera.
        return toScreen({c.x, c.y, 0});
    }
    return Error{"\"" + o.path() + "\" has no rectangle on screen and no collider to press"};
}

} // namespace gh
