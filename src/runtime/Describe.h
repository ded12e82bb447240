#pragma once
// What the header of a component or a record needs to say that it describes itself: the two
// builders, declared, and the method binding that buttons and value controls hold; and, for a
// value type that brings a codec of its own, the codec template and its contexts, declared. The
// describe() bodies, and whatever registers, reads or writes fields, include TypeRegistry.h.
//
//     class Shop : public Component { ... static void describe(TypeBuilder<Shop>& t); };
//     struct Price { int energy = 0; static void describe(RecordBuilder<Price>& r); };

#include "runtime/Json.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class GameObject;
class LoadContext;
class Log;
struct DumpContext;
struct FieldOptions;
struct RemapTable;

/// The field list and methods of a component type, given to its `static void describe(TypeBuilder<T>&)`.
template <class T> class TypeBuilder;
/// The field list of a plain record, given to its `static void describe(RecordBuilder<T>&)`.
template <class T> class RecordBuilder;
/// How values of a type are written to and read from JSON (TypeRegistry.h has the built-in ones).
template <class T, class Enable = void> struct Codec;

/// A button or value-change binding: a registered method on a component of the target object.
struct MethodBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    json arg; // null: no argument (or, for value bindings, the new value)
    static void describe(RecordBuilder<MethodBinding>& r);
};

/// Calls every binding; `value` (if not null) is passed where a binding has no fixed argument.
void invokeBindings(const std::vector<MethodBinding>& bindings, const json& value, Log& log);

} // namespace gh
