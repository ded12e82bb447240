/*
 * Carries values between JSON and live components, calls component methods by name, and copies
 * object trees. A FieldHandle either points straight at a value and works through its ValueOps, or
 * names a property and works on the JSON that its accessors give. Load errors end in
 * LoadContext::fail, which builds its line from the file, object path, type and field set in the
 * context beforehand. Bindings and tree copies find their types in the one global TypeRegistry, so
 * registration has to come first.
 */
#include "runtime/TypeRegistry.h"

#include "runtime/Log.h"
#include "runtime/Scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gh {

// The template root wins when both are set. With neither set no path resolves, and
// loadObjectPath() reports it.
GameObject* LoadContext::resolveObject(const std::string& path) const {
    if (root) return root->findByPath(path);
    if (scene) return scene->findByPath(path);
    return nullptr;
}

void LoadContext::fail(const std::string& what) {
    ++errors;
    // Type "Tower" with field "range" gives "Tower.range"; with one of them empty the other stands
    // alone, without the dot.
    std::string where = type.empty() ? field : (field.empty() ? type : type + "." + field);
    lastError = "SCENE: [" + file + (objectPath.empty() ? "" : " / " + objectPath) + "] " + (where.empty() ? "" : where + ": ") + what;
    if (log) log->error(lastError);
}

// =============================================================================================
// [SECTION] handles
// =============================================================================================

const char* FieldHandle::kind() const {
    if (ops_) return ops_->kind;
    if (property_) return part_.empty() ? property_->kind.c_str() : "any";
    return "none";
}

json FieldHandle::get(const DumpContext& d) const {
    if (ops_) return ops_->save(value_, d, options_);
    if (!property_) return nullptr;
    const json whole = property_->save(*owner_, d);
    // An empty part_ points at the whole value. A part that has gone since the handle was made,
    // such as an entry of a list that got shorter, reads as null.
    return whole.contains(part_) ? whole.at(part_) : json();
}

bool FieldHandle::set(const json& value, LoadContext& ctx) const {
    if (ops_) return ops_->load(value_, value, ctx, options_);
    if (!property_) return false;
    if (part_.empty()) return property_->load(*owner_, value, ctx);
    // A part of a property's value: the whole value goes back through its setter.
    json whole = property_->save(*owner_, DumpContext{});
    // Setting entry 2 of [1, 2, 3] to 9 loads [1, 2, 9], so the neighbours make the trip through
    // JSON too. If the load fails, the setter is not called.
    whole[part_] = value;
    return property_->load(*owner_, whole, ctx);
}

std::optional<size_t> FieldHandle::size() const {
    if (ops_) return ops_->size(value_);
    const json v = get();
    return v.is_array() ? std::optional<size_t>(v.size()) : std::nullopt;
}

FieldHandle FieldHandle::entry(size_t i) const {
    const std::optional<size_t> n = size();
    // ValueOps::entry does not check its index, so the check is made here. It also stops an empty
    // handle, which has no size, before owner_ is dereferenced.
    if (!n || i >= *n) return {};
    if (ops_) return ops_->entry(value_, i, options_);
    return FieldHandle(*owner_, *property_, part_ / i);
}

FieldHandle FieldHandle::member(std::string_view name) const {
    if (ops_) return ops_->member(value_, name, options_);
    const json v = get();
    if (!v.is_object() || !v.contains(name)) return {};
    return FieldHandle(*owner_, *property_, part_ / std::string(name));
}

double Codec<float>::shortest(float v) {
    // JSON has no way to write NaN or infinity, so both become 0.
    if (!std::isfinite(v)) return 0.0;
    char buf[32];
    // Seven significant digits hide the noise of widening to double, but longer values are
    // rounded: 16777216 comes out as 16777220.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return std::strtod(buf, nullptr);
}

std::string beyondRange(const json& j, const char* kind) {
    const bool isInt = std::string_view(kind) == "int";
    return valueText(j) + " is beyond the " + kind + " range (" + (isInt ? "-2147483648 to 2147483647" : "-3.4e38 to 3.4e38") +
           "); the field keeps its value";
}

bool loadObjectPath(const json& j, LoadContext& ctx, GameObject*& out) {
    // Cleared first, so out is null after every failure. Null is also a valid result, so callers
    // must tell the two apart by the return value.
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.fail("expected an object path, found " + valueText(j));
        return false;
    }
    out = ctx.resolveObject(j.get<std::string>());
    if (!out) {
        ctx.fail("unresolved reference \"" + j.get<std::string>() + "\"");
        return false;
    }
    return true;
}

// Entries past the array's end keep what the caller put in out: a colour of three numbers keeps
// its default alpha. On failure the entries before the bad one are already written, so callers
// pass a local buffer and copy it only on success.
bool loadFloats(const json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.fail(std::string("expected ") + what + ", found " + valueText(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (isNumberOrOverflow(j[i]) && !fitsFloat(j[i])) {
            // The index is added to the field name for this one message, as in "size[1]", and
            // taken off again because the context goes on to serve other fields.
            const std::string field = ctx.field;
            ctx.field += "[" + std::to_string(i) + "]";
            ctx.fail(beyondRange(j[i], "float"));
            ctx.field = field;
            return false;
        }
        if (!j[i].is_number()) {
            ctx.fail(std::string("expected ") + what + ", found " + valueText(j));
            return false;
        }
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}

void MethodBinding::describe(RecordBuilder<MethodBinding>& r) {
    r.field("target", &MethodBinding::target);
    r.field("component", &MethodBinding::component);
    r.field("method", &MethodBinding::method);
    r.field("arg", &MethodBinding::arg);
}

// Each binding stands alone: a failure is logged and the next one is still called.
void invokeBindings(const std::vector<MethodBinding>& bindings, const json& value, Log& log) {
    for (const MethodBinding& b : bindings) {
        GameObject* target = b.target.get();
        if (!target) {
            log.error("UI: binding to " + b.component + "." + b.method + " has no target object");
            continue;
        }
        const TypeInfo* type = TypeRegistry::global().find(b.component);
        Component* comp = nullptr;
        // The exact dynamic type must match, so a component of a derived class is passed over. The
        // first match in the object's list is taken.
        if (type)
            for (auto& c : target->components())
                if (const Component& each = *c; std::type_index(typeid(each)) == type->type) {
                    comp = c.get();
                    break;
                }
        const MethodInfo* m = type ? type->findMethod(b.method) : nullptr;
        if (!comp || !m) {
            log.error("UI: " + target->logBracket() + " no method " + b.component + "." + b.method + " to call");
            continue;
        }
        // The binding's own arg wins over the event's value. With value 0.5 and no arg, a method
        // with a parameter gets [0.5] and one without gets an empty list. A count that does not
        // fit comes back as an error from invoke.
        std::vector<json> args;
        if (!b.arg.is_null())
            args.push_back(b.arg);
        else if (!value.is_null() && !m->params.empty())
            args.push_back(value);
        if (Result<json> called = m->invoke(*comp, args); !called)
            log.error("UI: " + target->logBracket() + " " + b.component + "." + b.method + ": " + called.error());
    }
}

// Built on first use, so it is ready even for code that registers types during static
// initialisation.
TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const Component& c) const {
    const auto slot = static_cast<size_t>(c.typeSlot());
    if (slot >= slotKnown_.size()) {
        slotKnown_.resize(slot + 1, 0);
        bySlot_.resize(slot + 1, nullptr);
    }
    // A miss is remembered as well, so a type must be registered before one of its components is
    // first looked up here. Registering a type again reuses its TypeInfo, which keeps the cached
    // pointers valid.
    if (!slotKnown_[slot]) {
        bySlot_[slot] = find(typeid(c));
        slotKnown_[slot] = 1;
    }
    return bySlot_[slot];
}

const TypeInfo& Component::typeInfo() const {
    // Stands in for a missing type with empty field and method lists, so callers can loop over
    // them without a null check.
    static const TypeInfo unregistered = [] {
        TypeInfo t;
        t.name = "(unregistered)";
        return t;
    }();
    const TypeInfo* t = TypeRegistry::global().find(*this);
    return t ? *t : unregistered;
}

namespace {
std::unique_ptr<GameObject> copyNode(const GameObject& from, RemapTable& table) {
    auto node = std::make_unique<GameObject>(from.name());
    node->setTag(from.tag());
    node->setActive(from.activeSelf());
    node->transform().setLocalPosition(from.transform().localPosition());
    // Reading the rotation settles a turn still pending on the original, so the copy gets the
    // finished angle.
    node->transform().setLocalRotation(from.transform().localRotation());
    node->transform().setLocalScale(from.transform().localScale());
    table.objects.emplace_back(&from, node.get());
    for (auto& c : from.components()) {
        const TypeInfo* t = TypeRegistry::global().find(*c);
        if (!t || !t->clone) continue; // unregistered types cannot be copied
        // The clone is copy-constructed, so its references still point into the original tree
        // until cloneTree() moves them.
        auto copy = t->clone(*c);
        table.components.emplace_back(c.get(), copy.get());
        node->addComponent(std::move(copy));
    }
    for (size_t i = 0; i < from.childCount(); ++i) {
        node->addChild(copyNode(*from.child(i), table));
    }
    return node;
}
} // namespace

std::unique_ptr<GameObject> cloneTree(const GameObject& original) {
    RemapTable table;
    auto root = copyNode(original, table);
    // Sorting must come before any remap, as copyOf() is a binary search by old address.
    table.sort();
    // Runs only once the whole tree is copied, because a component may refer to an object that is
    // copied later than itself. References to anything without a copy in the table keep their old
    // target.
    for (auto& [from, to] : table.components) {
        const TypeInfo* t = TypeRegistry::global().find(*to);
        for (auto& f : t->fields)
            if (f.remap) f.remap(*to, table);
    }
    return root;
}

} // namespace gh
