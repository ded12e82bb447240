#pragma once
// Registration of component types for scene files, the state dump and the scenario runner:
// each type names its fields (settings and state alike) and its callable operations under the
// names the game uses. Field values travel as JSON; `Codec<T>` converts each field kind.
// A component's or a record's header declares its describe() with runtime/Describe.h alone;
// this header is for the files that define a describe() or register, read or write fields.
//
// [SECTION] contexts   [SECTION] handles   [SECTION] codecs   [SECTION] records   [SECTION] shapes
// [SECTION] types   [SECTION] builder

#include "runtime/Component.h"
#include "runtime/Describe.h"
#include "runtime/GameObject.h"
#include "runtime/Json.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"
#include "runtime/Result.h"
#include "runtime/Routine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gh {

class Log;
class Scene;
struct FieldInfo;

// =============================================================================================
// [SECTION] contexts
// =============================================================================================

struct FieldOptions {
    bool color255 = false; // the colour is written on the 0-255 scale
};

/// Old objects and components of a copied tree mapped to their copies: pairs sorted by the
/// old address once the copy is made (most copied trees are a handful of objects, a shot or a
/// panel, copied many times a second).
struct RemapTable {
    std::vector<std::pair<const GameObject*, GameObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;

    /// The copy of `original`, or null when it is not part of the copied tree.
    [[nodiscard]] GameObject* copyOf(const GameObject* original) const { return find(objects, original); }
    [[nodiscard]] Component* copyOf(const Component* original) const { return find(components, original); }
    void sort() {
        std::sort(objects.begin(), objects.end());
        std::sort(components.begin(), components.end());
    }

private:
    template <class K, class V> static V* find(const std::vector<std::pair<const K*, V*>>& pairs, const K* key) {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const auto& p, const K* k) { return p.first < k; });
        return it != pairs.end() && it->first == key ? it->second : nullptr;
    }
};

/// Where references in a file resolve, and where load errors go.
class LoadContext {
public:
    Resources* resources = nullptr;
    Log* log = nullptr;
    Scene* scene = nullptr;     // scene files: paths from the scene's roots
    GameObject* root = nullptr; // template files: paths below the template root
    std::string file;
    std::string objectPath;
    std::string type;
    std::string field;
    int errors = 0;
    std::string lastError; // the line of the last failure, logged or not

    [[nodiscard]] GameObject* resolveObject(const std::string& path) const;
    /// One line naming the file, the object path and the field: logged when there is a log,
    /// and kept in `lastError` either way (a caller without a log hands it on).
    void fail(const std::string& what);
};

/// How references are written: object paths from the scene root, or relative to a template.
struct DumpContext {
    const GameObject* root = nullptr;
    [[nodiscard]] std::string pathOf(const GameObject& o) const { return root ? o.pathFrom(root) : o.path(); }
};

// =============================================================================================
// [SECTION] handles
// =============================================================================================

class FieldHandle;

/// What a FieldHandle can do with a live value of one C++ type (made by valueOps<T>()).
struct ValueOps {
    const char* kind;
    json (*save)(const void* value, const DumpContext& d, const FieldOptions& o);
    bool (*load)(void* value, const json& j, LoadContext& ctx, const FieldOptions& o);
    /// A list's length; nothing when the value is no list.
    std::optional<size_t> (*size)(const void* value);
    /// Entry i of a list (i below its size).
    FieldHandle (*entry)(void* value, size_t i, const FieldOptions& o);
    /// A record's field (or a JSON object's member) by name; empty when it has none.
    FieldHandle (*member)(void* value, std::string_view name, const FieldOptions& o);
    /// A reference's object (null when it refers to none); null for every other kind.
    GameObject* (*target)(const void* value);
    bool isReference;
};

template <class T> const ValueOps& valueOps();

/// A live value: a registered field of a component, a program-wide field, or a part of one (an
/// entry of a list, a field of a record). It is read and written in place through the field's
/// own codec, so setting one entry of a list leaves the rest of the list, and the component,
/// as they were. A field kept elsewhere and reached through accessors (a property) is read and
/// written whole; its parts are reached through its JSON value.
class FieldHandle {
public:
    FieldHandle() = default;
    FieldHandle(void* value, const ValueOps& ops, FieldOptions options = {}) : value_(value), ops_(&ops), options_(options) {}
    /// A property of `owner`, or the part of its JSON value at `part`.
    FieldHandle(Component& owner, const FieldInfo& property, json::json_pointer part = json::json_pointer())
        : owner_(&owner), property_(&property), part_(std::move(part)) {}

    explicit operator bool() const { return ops_ || property_; }
    /// The codec's kind ("int", "list", "record", "object", ...); "any" for a part of a property.
    [[nodiscard]] const char* kind() const;
    /// The value as the dump writes it (references as object paths).
    [[nodiscard]] json get(const DumpContext& d = {}) const;
    /// Loads one value in place; false when it does not fit, with the reason from `ctx.fail`.
    bool set(const json& value, LoadContext& ctx) const;
    /// A list's length; nothing when the value is no list.
    [[nodiscard]] std::optional<size_t> size() const;
    /// Entry i of a list; empty when out of range or no list.
    [[nodiscard]] FieldHandle entry(size_t i) const;
    /// A field of a record (or a member of a JSON object); empty when it has none.
    [[nodiscard]] FieldHandle member(std::string_view name) const;
    [[nodiscard]] bool isReference() const { return ops_ && ops_->isReference; }
    /// The object a reference refers to; null for none, and for a value that is no reference.
    [[nodiscard]] GameObject* target() const { return ops_ ? ops_->target(value_) : nullptr; }
    /// The value itself when it is a T (`handle.as<int>()`); null otherwise.
    template <class T> [[nodiscard]] T* as() const { return ops_ == &valueOps<T>() ? static_cast<T*>(value_) : nullptr; }

private:
    void* value_ = nullptr;
    const ValueOps* ops_ = nullptr;
    FieldOptions options_{};
    Component* owner_ = nullptr;
    const FieldInfo* property_ = nullptr;
    json::json_pointer part_;
};

// =============================================================================================
// [SECTION] codecs
// =============================================================================================

/// The error of a number too large (or too far below zero) for a field of that kind ("int",
/// "float"), naming the number as written: the field keeps the value it had.
[[nodiscard]] std::string beyondRange(const json& j, const char* kind);

template <class T>
concept HasCodec = requires {
    Codec<T>::kind;
};

template <> struct Codec<int> {
    static constexpr const char* kind = "int";
    static json save(const int& v, const DumpContext&, const FieldOptions&) { return v; }
    static bool load(int& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        // A whole number within the int range (3 or 3.0; not 3.5, nor 3000000000, which
        // would wrap around).
        if (j.is_number()) {
            double d = j.get<double>();
            if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) {
                ctx.fail(beyondRange(j, "int"));
                return false;
            }
            if (d == std::floor(d)) {
                v = static_cast<int>(d);
                return true;
            }
        }
        ctx.fail(overflowedNumber(j) ? beyondRange(j, "int") : "expected an int, found " + valueText(j));
        return false;
    }
    static void remap(int&, const RemapTable&) {}
};

template <> struct Codec<float> {
    static constexpr const char* kind = "float";
    /// Written with the float's own precision (1.3f shows as 1.3, not 1.2999999523).
    static json save(const float& v, const DumpContext&, const FieldOptions&) { return shortest(v); }
    static double shortest(float v);
    static bool load(float& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        if (!fitsFloat(j)) {
            ctx.fail(isNumberOrOverflow(j) ? beyondRange(j, "float") : "expected a float, found " + valueText(j));
            return false;
        }
        v = static_cast<float>(j.get<double>());
        return true;
    }
    static void remap(float&, const RemapTable&) {}
};

template <> struct Codec<bool> {
    static constexpr const char* kind = "bool";
    static json save(const bool& v, const DumpContext&, const FieldOptions&) { return v; }
    static bool load(bool& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        if (!j.is_boolean()) {
            ctx.fail("expected true or false, found " + valueText(j));
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static void remap(bool&, const RemapTable&) {}
};

template <> struct Codec<std::string> {
    static constexpr const char* kind = "string";
    static json save(const std::string& v, const DumpContext&, const FieldOptions&) { return v; }
    static bool load(std::string& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        if (!j.is_string()) {
            ctx.fail("expected a string, found " + valueText(j));
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static void remap(std::string&, const RemapTable&) {}
};

template <> struct Codec<json> {
    static constexpr const char* kind = "any";
    static json save(const json& v, const DumpContext&, const FieldOptions&) { return v; }
    static bool load(json& v, const json& j, LoadContext&, const FieldOptions&) {
        v = j;
        return true;
    }
    static void remap(json&, const RemapTable&) {}
};

/// Enumerations are plain ints.
template <class T> struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* kind = "enum";
    static json save(const T& v, const DumpContext&, const FieldOptions&) { return static_cast<int>(v); }
    static bool load(T& v, const json& j, LoadContext& ctx, const FieldOptions& o) {
        int i = 0;
        if (!Codec<int>::load(i, j, ctx, o)) return false;
        v = static_cast<T>(i);
        return true;
    }
    static void remap(T&, const RemapTable&) {}
};

bool loadFloats(const json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what);

template <> struct Codec<Vec2> {
    static constexpr const char* kind = "vec2";
    static json save(const Vec2& v, const DumpContext&, const FieldOptions&) {
        return json::array({Codec<float>::shortest(v.x), Codec<float>::shortest(v.y)});
    }
    static bool load(Vec2& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        float f[2]{};
        if (!loadFloats(j, f, 2, 2, ctx, "a 2D vector [x, y]")) return false;
        v = {f[0], f[1]};
        return true;
    }
    static void remap(Vec2&, const RemapTable&) {}
};

template <> struct Codec<Vec3> {
    static constexpr const char* kind = "vec3";
    static json save(const Vec3& v, const DumpContext&, const FieldOptions&) {
        return json::array({Codec<float>::shortest(v.x), Codec<float>::shortest(v.y), Codec<float>::shortest(v.z)});
    }
    static bool load(Vec3& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        float f[3]{};
        if (!loadFloats(j, f, 2, 3, ctx, "a vector [x, y, z]")) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static void remap(Vec3&, const RemapTable&) {}
};

template <> struct Codec<Color> {
    static constexpr const char* kind = "color";
    static json save(const Color& c, const DumpContext&, const FieldOptions& o) {
        float s = o.color255 ? 255.f : 1.f;
        return json::array({Codec<float>::shortest(c.r * s), Codec<float>::shortest(c.g * s), Codec<float>::shortest(c.b * s),
                            Codec<float>::shortest(c.a * s)});
    }
    static bool load(Color& c, const json& j, LoadContext& ctx, const FieldOptions& o) {
        float f[4]{0, 0, 0, o.color255 ? 255.f : 1.f};
        if (!loadFloats(j, f, 3, 4, ctx, o.color255 ? "a colour [r, g, b, a] on 0..255" : "a colour [r, g, b, a] on 0..1")) return false;
        float s = o.color255 ? 255.f : 1.f;
        c = {f[0] / s, f[1] / s, f[2] / s, f[3] / s};
        return true;
    }
    static void remap(Color&, const RemapTable&) {}
};

/// Reads a reference written as an object path: null gives none; a path that resolves to no
/// object is one log line and false.
bool loadObjectPath(const json& j, LoadContext& ctx, GameObject*& out);

/// Reference to a scene object, written as its path.
template <> struct Codec<Ref<GameObject>> {
    static constexpr const char* kind = "object";
    static json save(const Ref<GameObject>& r, const DumpContext& d, const FieldOptions&) {
        return r ? json(d.pathOf(*r.get())) : json(nullptr);
    }
    static bool load(Ref<GameObject>& r, const json& j, LoadContext& ctx, const FieldOptions&) {
        GameObject* o = nullptr;
        if (!loadObjectPath(j, ctx, o)) return false;
        if (o)
            r = o->ref();
        else
            r.reset();
        return true;
    }
    static void remap(Ref<GameObject>& r, const RemapTable& t) {
        if (!r) return;
        if (GameObject* copy = t.copyOf(r.get())) r = copy->ref();
    }
};

/// Reference to a component, written as the path of its object.
template <class T> struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kind = "component";
    static json save(const Ref<T>& r, const DumpContext& d, const FieldOptions&) {
        return r ? json(d.pathOf(r->gameObject())) : json(nullptr);
    }
    static bool load(Ref<T>& r, const json& j, LoadContext& ctx, const FieldOptions&) {
        GameObject* o = nullptr;
        if (!loadObjectPath(j, ctx, o)) return false;
        if (!o) {
            r.reset();
            return true;
        }
        T* c = o->getComponent<T>();
        if (!c) {
            ctx.fail("object \"" + j.get<std::string>() + "\" has no such component");
            return false;
        }
        r = o->refTo(c);
        return true;
    }
    static void remap(Ref<T>& r, const RemapTable& t) {
        if (!r) return;
        if (Component* copy = t.copyOf(r.get()))
            if (GameObject* obj = t.copyOf(&r->gameObject())) r = obj->refTo(static_cast<T*>(copy));
    }
};

template <class R, R (Resources::*Load)(const std::string&)> struct ResourceCodec {
    static json save(const R& r, const DumpContext&, const FieldOptions&) { return r ? json(pathOf(r)) : json(nullptr); }
    static bool load(R& r, const json& j, LoadContext& ctx, const FieldOptions&) {
        if (j.is_null()) {
            r = R{};
            return true;
        }
        if (!j.is_string()) {
            ctx.fail("expected a resource path, found " + valueText(j));
            return false;
        }
        r = (ctx.resources->*Load)(j.get<std::string>());
        if (!r) {
            ctx.fail("missing resource \"" + j.get<std::string>() + "\"");
            return false;
        }
        return true;
    }
    static void remap(R&, const RemapTable&) {}
    static std::string pathOf(const R& r) {
        if constexpr (std::is_same_v<R, TemplateRef>)
            return r.path;
        else
            return r->path;
    }
};

template <> struct Codec<SpriteRef> : ResourceCodec<SpriteRef, &Resources::loadSprite> { static constexpr const char* kind = "sprite"; };
template <> struct Codec<AudioClipRef> : ResourceCodec<AudioClipRef, &Resources::loadClip> { static constexpr const char* kind = "audio"; };
template <> struct Codec<AnimationSetRef> : ResourceCodec<AnimationSetRef, &Resources::loadAnimationSet> {
    static constexpr const char* kind = "animation";
};
template <> struct Codec<TemplateRef> : ResourceCodec<TemplateRef, &Resources::loadTemplate> {
    static constexpr const char* kind = "template";
};

template <class T> struct Codec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static json save(const std::vector<T>& v, const DumpContext& d, const FieldOptions& o) {
        json a = json::array();
        for (auto& e : v)
            a.push_back(Codec<T>::save(e, d, o));
        return a;
    }
    static bool load(std::vector<T>& v, const json& j, LoadContext& ctx, const FieldOptions& o) {
        if (!j.is_array()) {
            ctx.fail("expected a list, found " + valueText(j));
            return false;
        }
        // A bad entry is reported and left at its default; the rest of the list loads.
        std::vector<T> out(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string saved = ctx.field;
            ctx.field += "[" + std::to_string(i) + "]";
            ok = Codec<T>::load(out[i], j[i], ctx, o) && ok;
            ctx.field = saved;
        }
        v = std::move(out);
        return ok;
    }
    static void remap(std::vector<T>& v, const RemapTable& t) {
        for (auto& e : v)
            Codec<T>::remap(e, t);
    }
};

// =============================================================================================
// [SECTION] records
// =============================================================================================

/// Field list of a plain record (Tower, Enemy, Wave, ...) declared by `static void describe(RecordBuilder<T>&)`.
template <class T> class RecordBuilder {
public:
    struct Field {
        std::string name;
        std::function<json(const T&, const DumpContext&)> save;
        std::function<bool(T&, const json&, LoadContext&)> load;
        std::function<void(T&, const RemapTable&)> remap;
        std::function<FieldHandle(T&)> handle;
    };
    template <class F> RecordBuilder& field(std::string name, F T::*member, FieldOptions o = {}) {
        static_assert(HasCodec<F>, "no codec for this field type");
        fields.push_back({std::move(name), [member, o](const T& t, const DumpContext& d) { return Codec<F>::save(t.*member, d, o); },
                          [member, o](T& t, const json& j, LoadContext& c) { return Codec<F>::load(t.*member, j, c, o); },
                          remapOf<F>(member), [member, o](T& t) { return FieldHandle(&(t.*member), valueOps<F>(), o); }});
        return *this;
    }
    std::vector<Field> fields;

private:
    template <class F> static std::function<void(T&, const RemapTable&)> remapOf(F T::*member);
};

template <class T>
concept Record = requires(RecordBuilder<T>& b) {
    T::describe(b);
};

/// Whether a value of this kind can hold a reference that a copied tree moves to its copies
/// (its Codec::remap does something): a copy passes the fields that cannot over.
template <class T> struct Refers : std::false_type {};
template <> struct Refers<Ref<GameObject>> : std::true_type {};
template <class T> struct Refers<Ref<T>> : std::true_type {};
template <class T> struct Refers<std::vector<T>> : Refers<T> {};
template <Record T> struct Refers<T> : std::true_type {};

template <class T> template <class F> std::function<void(T&, const RemapTable&)> RecordBuilder<T>::remapOf(F T::*member) {
    if constexpr (Refers<F>::value)
        return [member](T& t, const RemapTable& r) { Codec<F>::remap(t.*member, r); };
    else
        return {};
}

template <Record T> struct Codec<T> {
    static constexpr const char* kind = "record";
    static const std::vector<typename RecordBuilder<T>::Field>& fields() {
        static const auto list = [] {
            RecordBuilder<T> b;
            T::describe(b);
            return b.fields;
        }();
        return list;
    }
    static json save(const T& v, const DumpContext& d, const FieldOptions&) {
        json o = json::object();
        for (auto& f : fields())
            o[f.name] = f.save(v, d);
        return o;
    }
    static bool load(T& v, const json& j, LoadContext& ctx, const FieldOptions&) {
        if (!j.is_object()) {
            ctx.fail("expected a record, found " + valueText(j));
            return false;
        }
        bool ok = true;
        for (auto& item : j.items()) {
            // Named, not a structured binding: lambdas may not capture those in every compiler.
            const std::string& key = item.key();
            const json& value = item.value();
            std::string saved = ctx.field;
            ctx.field += "." + key;
            auto it = std::find_if(fields().begin(), fields().end(), [&k = key](auto& f) { return f.name == k; });
            if (it == fields().end()) {
                ctx.fail("unknown field");
                ok = false;
            } else {
                ok = it->load(v, value, ctx) && ok;
            }
            ctx.field = saved;
        }
        return ok;
    }
    static void remap(T& v, const RemapTable& t) {
        for (auto& f : fields())
            if (f.remap) f.remap(v, t);
    }
};

// =============================================================================================
// [SECTION] shapes
// =============================================================================================

/// A value without parts that refers to nothing (a number, a string, a colour, a sprite).
struct PlainShape {
    static std::optional<size_t> size(const void*) { return std::nullopt; }
    static FieldHandle entry(void*, size_t, const FieldOptions&) { return {}; }
    static FieldHandle member(void*, std::string_view, const FieldOptions&) { return {}; }
    static GameObject* target(const void*) { return nullptr; }
    static constexpr bool isReference = false;
};

/// How a handle goes into a value of type T: lists, records, JSON values and references have
/// parts or targets; everything else is plain.
template <class T, class Enable = void> struct ValueShape : PlainShape {};

template <class E> struct ValueShape<std::vector<E>> : PlainShape {
    static_assert(!std::is_same_v<E, bool>, "entries of a std::vector<bool> have no address");
    static std::optional<size_t> size(const void* v) { return static_cast<const std::vector<E>*>(v)->size(); }
    static FieldHandle entry(void* v, size_t i, const FieldOptions& o) {
        return {&(*static_cast<std::vector<E>*>(v))[i], valueOps<E>(), o};
    }
};

template <Record R> struct ValueShape<R> : PlainShape {
    static FieldHandle member(void* v, std::string_view name, const FieldOptions&) {
        for (auto& f : Codec<R>::fields())
            if (f.name == name) return f.handle(*static_cast<R*>(v));
        return {};
    }
};

/// A JSON value (`Codec<json>`): a list or an object as the value happens to be.
template <> struct ValueShape<json> : PlainShape {
    static std::optional<size_t> size(const void* v) {
        const json& j = *static_cast<const json*>(v);
        return j.is_array() ? std::optional<size_t>(j.size()) : std::nullopt;
    }
    static FieldHandle entry(void* v, size_t i, const FieldOptions& o) { return {&(*static_cast<json*>(v))[i], valueOps<json>(), o}; }
    static FieldHandle member(void* v, std::string_view name, const FieldOptions& o) {
        json& j = *static_cast<json*>(v);
        auto it = j.is_object() ? j.find(name) : j.end();
        return it == j.end() ? FieldHandle() : FieldHandle(&*it, valueOps<json>(), o);
    }
};

template <> struct ValueShape<Ref<GameObject>> : PlainShape {
    static GameObject* target(const void* v) { return static_cast<const Ref<GameObject>*>(v)->get(); }
    static constexpr bool isReference = true;
};

template <class C> struct ValueShape<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> : PlainShape {
    static GameObject* target(const void* v) {
        const Ref<C>& r = *static_cast<const Ref<C>*>(v);
        return r ? &r->gameObject() : nullptr;
    }
    static constexpr bool isReference = true;
};

template <class T> const ValueOps& valueOps() {
    static_assert(HasCodec<T>, "no codec for this field type");
    using Shape = ValueShape<T>;
    static const ValueOps ops{
        Codec<T>::kind,
        [](const void* v, const DumpContext& d, const FieldOptions& o) { return Codec<T>::save(*static_cast<const T*>(v), d, o); },
        [](void* v, const json& j, LoadContext& ctx, const FieldOptions& o) { return Codec<T>::load(*static_cast<T*>(v), j, ctx, o); },
        &Shape::size,
        &Shape::entry,
        &Shape::member,
        &Shape::target,
        Shape::isReference,
    };
    return ops;
}

// =============================================================================================
// [SECTION] types
// =============================================================================================

struct FieldInfo {
    std::string name;
    std::string kind;
    bool isStatic = false;
    std::function<json(const Component&, const DumpContext&)> save;
    std::function<bool(Component&, const json&, LoadContext&)> load;
    std::function<void(Component&, const RemapTable&)> remap;
    std::function<FieldHandle(Component&)> handle; // empty for a property

    /// The field's live value on `c` (a component of the field's type).
    [[nodiscard]] FieldHandle on(Component& c) const { return handle ? handle(c) : FieldHandle(c, *this); }
};

struct MethodInfo {
    std::string name;
    std::vector<std::string> params;
    /// Calls the method: what it returned (null for none), or why the arguments do not fit.
    std::function<Result<json>(Component&, const std::vector<json>&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Whether the type has an update() / fixedUpdate() of its own; the engine calls only those.
    bool hasUpdate = true;
    bool hasFixedUpdate = true;

    [[nodiscard]] const FieldInfo* findField(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    [[nodiscard]] const MethodInfo* findMethod(const std::string& n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

/// Every registered component type. Filled once at program start, read-only afterwards.
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T> TypeBuilder<T> add(std::string name);
    [[nodiscard]] const TypeInfo* find(const std::string& name) const;
    [[nodiscard]] const TypeInfo* find(std::type_index type) const;
    /// The type of a component, looked up by its type slot (no hashing of the type's name).
    [[nodiscard]] const TypeInfo* find(const Component& c) const;
    [[nodiscard]] const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    // By Component::typeSlot(): null for a slot not looked up yet (or not registered).
    mutable std::vector<const TypeInfo*> bySlot_;
    mutable std::vector<char> slotKnown_;
};

template <class T> class TypeBuilder;

/// Registers T under `name` with the fields and operations its describe() names.
template <class T> void registerType(TypeRegistry& registry, const char* name);

/// Deep copy of an object tree outside any scene; references inside the tree move to the copies.
std::unique_ptr<GameObject> cloneTree(const GameObject& original);

// =============================================================================================
// [SECTION] builder
// =============================================================================================

template <class A> bool argFromJson(const json& j, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number())
            out = j.get<double>() != 0;
        else
            return false;
    } else if constexpr (std::is_integral_v<D>) {
        if (!j.is_number()) return false;
        // Out of the type's range is a bad argument, not a wrapped-around (undefined) value.
        double d = j.get<double>(), hi = std::ldexp(1.0, std::numeric_limits<D>::digits);
        if (!(d > (std::is_signed_v<D> ? -hi : 0.0) - 1 && d < hi)) return false;
        out = static_cast<D>(d);
    } else if constexpr (std::is_floating_point_v<D>) {
        // Beyond the type's range (or not finite) is a bad argument, not an infinity.
        if (!j.is_number() || !(std::fabs(j.get<double>()) <= std::numeric_limits<D>::max())) return false;
        out = static_cast<D>(j.get<double>());
    } else if constexpr (std::is_same_v<D, std::string>) {
        out = j.is_string() ? j.get<std::string>() : dumpJson(j);
    } else {
        static_assert(sizeof(D) == 0, "method arguments are ints, floats, bools or strings");
    }
    return true;
}

template <class A> std::string argKind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<D>)
        return "int";
    else if constexpr (std::is_floating_point_v<D>)
        return "float";
    else
        return "string";
}

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    /// A setting or state field, under the name scenes and the dump use.
    template <class F, class C> TypeBuilder& field(std::string name, F C::*member, FieldOptions o = {}) {
        static_assert(HasCodec<F>, "no codec for this field type");
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        info_->fields.push_back(
            {std::move(name), Codec<F>::kind, false,
             [member, o](const Component& c, const DumpContext& d) { return Codec<F>::save(static_cast<const T&>(c).*member, d, o); },
             [member, o](Component& c, const json& j, LoadContext& ctx) { return Codec<F>::load(static_cast<T&>(c).*member, j, ctx, o); },
             remapOf<F>(member), [member, o](Component& c) { return FieldHandle(&(static_cast<T&>(c).*member), valueOps<F>(), o); }});
        return *this;
    }
    /// A program-wide value reached through any component of this type.
    template <class F> TypeBuilder& staticField(std::string name, F* variable, FieldOptions o = {}) {
        static_assert(HasCodec<F>, "no codec for this field type");
        info_->fields.push_back(
            {std::move(name),
             Codec<F>::kind,
             true,
             [variable, o](const Component&, const DumpContext& d) { return Codec<F>::save(*variable, d, o); },
             [variable, o](Component&, const json& j, LoadContext& ctx) { return Codec<F>::load(*variable, j, ctx, o); },
             {},
             [variable, o](Component&) { return FieldHandle(variable, valueOps<F>(), o); }});
        return *this;
    }
    /// A field read and written through accessors (for values kept elsewhere).
    template <class F>
    TypeBuilder& property(std::string name, std::function<F(const T&)> get, std::function<void(T&, const F&)> set, FieldOptions o = {}) {
        info_->fields.push_back(
            {std::move(name),
             Codec<F>::kind,
             false,
             [get, o](const Component& c, const DumpContext& d) { return Codec<F>::save(get(static_cast<const T&>(c)), d, o); },
             [set, o](Component& c, const json& j, LoadContext& ctx) {
                 F v{};
                 if (!Codec<F>::load(v, j, ctx, o)) return false;
                 if (set) set(static_cast<T&>(c), v);
                 return true;
             },
             {},
             {}});
        return *this;
    }

    /// An operation with int, float, bool or string arguments; a routine is started.
    template <class R, class... A> TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
        return addMethod<R, A...>(std::move(name), [fn](T& t, A... a) -> R { return (t.*fn)(a...); });
    }
    template <class R, class... A> TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
        return addMethod<R, A...>(std::move(name), [fn](T& t, A... a) -> R { return (t.*fn)(a...); });
    }

private:
    template <class F, class C> static std::function<void(Component&, const RemapTable&)> remapOf(F C::*member) {
        if constexpr (Refers<F>::value)
            return [member](Component& c, const RemapTable& r) { Codec<F>::remap(static_cast<T&>(c).*member, r); };
        else
            return {};
    }
    template <class R, class... A, class Call> TypeBuilder& addMethod(std::string name, Call call) {
        MethodInfo m;
        m.name = std::move(name);
        (m.params.push_back(argKind<A>()), ...);
        m.invoke = [call, n = m.name](Component& c, const std::vector<json>& args) -> Result<json> {
            if (args.size() != sizeof...(A))
                return Error{n + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size())};
            return invokeWith<R, A...>(static_cast<T&>(c), call, args, std::index_sequence_for<A...>{});
        };
        info_->methods.push_back(std::move(m));
        return *this;
    }
    template <class R, class... A, class Call, size_t... I>
    static Result<json> invokeWith(T& t, Call& call, const std::vector<json>& args, std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> values;
        bool ok = true;
        ((ok = ok && argFromJson(args[I], std::get<I>(values))), ...);
        if (!ok) return Error{"bad argument"};
        if constexpr (std::is_same_v<R, void>) {
            call(t, std::get<I>(values)...);
            return json();
        } else if constexpr (std::is_same_v<R, Routine>) {
            t.startRoutine(call(t, std::get<I>(values)...));
            return json();
        } else {
            return Codec<std::decay_t<R>>::save(call(t, std::get<I>(values)...), DumpContext{}, FieldOptions{});
        }
    }

    TypeInfo* info_;
};

/// Whether T, or a base between it and Component, declares update() / fixedUpdate(): the
/// pointer to a member that T only inherits from Component is a pointer to Component's.
template <class T> void notePhasesOf(TypeInfo& info) {
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
}

template <class T> TypeBuilder<T> TypeRegistry::add(std::string name) {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) {
        // Registered before (registration may run twice in tests): start over.
        TypeInfo* info = it->second;
        info->fields.clear();
        info->methods.clear();
        notePhasesOf<T>(*info);
        return TypeBuilder<T>(*info);
    }
    auto info = std::make_unique<TypeInfo>();
    notePhasesOf<T>(*info);
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::make_unique<T>(); };
    info->clone = [](const Component& c) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(c)); };
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[name] = raw;
    byType_[typeid(T)] = raw;
    return TypeBuilder<T>(*raw);
}

template <class T> void registerType(TypeRegistry& registry, const char* name) {
    auto builder = registry.add<T>(name);
    T::describe(builder);
}

} // namespace gh
