#pragma once
// The typed field probe of a running game: a selector (the grammar of runtime/Address.h) names
// an object, a component or a field, and resolves to a live handle of it. The scenario
// runner's get, set, expect, count, call and tap, the state dump, replays and tests all read
// and write the game through it.
//
//   find("@EnemySpawnScr.waves[0].countFirst")   a Place: the object, the component, a handle
//   get(...) / set(..., value)                   one value, read or written in place
//   object("@GameManagerScr.winMenu")            the object named, or referred to
//   pressPoint(object)                           where a player presses it: the middle of its
//                                                rectangle on screen, or of its collider
//
// Every answer is a Result: the value, or the reason the selector names nothing or the value
// does not fit. Nothing is logged.

#include "runtime/Json.h"
#include "runtime/Math.h"
#include "runtime/Result.h"
#include "runtime/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace gh {

class Component;
class Engine;
class GameObject;
struct TypeInfo;

namespace address {
struct FieldStep;
struct Selector;
} // namespace address

/// A field every object has (name, tag, active, position, ...), read and, where it can be,
/// written.
struct ObjectField {
    const char* name;
    json (*get)(const GameObject& o);
    /// False when the value does not fit; null for a field that is only read.
    bool (*set)(GameObject& o, const json& value);
};

/// Every field an object has, in the order of the table in ScenarioRunner.h.
[[nodiscard]] const std::vector<ObjectField>& objectFields();
[[nodiscard]] const ObjectField* findObjectField(std::string_view name);

/// What a selector names: an object, a component of it, or a field of either.
struct Place {
    GameObject* object = nullptr;
    Component* component = nullptr;           // the component named or the one the field is on
    FieldHandle field;                        // a component's field, or a part of one
    const ObjectField* objectField = nullptr; // or a field every object has
    std::string fieldText;                    // the field's steps as written ("waves[0].countFirst")

    [[nodiscard]] bool isObject() const { return !field && !objectField; }
    /// The value: a field's, or for an object its path.
    [[nodiscard]] json value() const;
};

class FieldProbe {
public:
    explicit FieldProbe(Engine& engine) : engine_(engine) {}

    [[nodiscard]] Result<Place> find(std::string_view selector) const;
    [[nodiscard]] Result<Place> find(const address::Selector& selector) const;
    /// The value of a field (or an object's path).
    [[nodiscard]] Result<json> get(std::string_view selector) const;
    /// Writes one field in place; `source` names the writer in the reason ("script").
    [[nodiscard]] Result<> set(std::string_view selector, const json& value, const std::string& source = "script") const;
    [[nodiscard]] Result<> set(const Place& place, const json& value, const std::string& source = "script") const;
    /// The object a selector names, or the object its reference refers to.
    [[nodiscard]] Result<GameObject*> object(std::string_view selector) const;
    [[nodiscard]] Result<GameObject*> object(const Place& place, std::string_view selector) const;
    /// As `expect count` counts: components of a type (`@Type`), entries of a list, or children.
    [[nodiscard]] Result<size_t> count(std::string_view selector) const;
    /// The components `@Type#k` picks among: every one of the type in scene order, active or
    /// not, leaving out objects on their way out.
    [[nodiscard]] std::vector<Component*> components(const TypeInfo& type) const;

    /// The build cell of a battle grid at a column and row (LevelManager.allCells).
    [[nodiscard]] Result<GameObject*> cell(double column, double row) const;
    /// Where a player presses the object, in screen pixels: the middle of its laid-out rectangle,
    /// else the middle of its collider; refused for an object with neither.
    [[nodiscard]] Result<Vec2> pressPoint(const GameObject& o) const;
    /// A world position on screen (through the main camera).
    [[nodiscard]] Result<Vec2> toScreen(Vec3 world) const;

private:
    [[nodiscard]] Result<Place> base(const address::Selector& s) const;
    [[nodiscard]] Result<Place> walk(Place at, bool transformOnly, const std::vector<address::FieldStep>& steps) const;

    Engine& engine_;
};

} // namespace gh
