#pragma once
// The whole state as JSON (scene, time, objects with their registered fields, UI texts,
// preferences, log lines), and the per-object pseudo fields the runner reads and writes.

#include "platform/Json.h"

#include <string>

namespace gh {

class Component;
class Engine;
class GameObject;

/// Every registered field of a component.
json dumpComponent(const Component& c);
/// One object: path, active flags, tag, world position and rotation, and its components.
json dumpObject(const GameObject& o);
/// The state dump; log lines from index `logFrom` on.
json dumpState(Engine& engine, size_t logFrom);

/// Fields every object has: name, tag, active, activeSelf, activeInHierarchy, position,
/// localPosition, rotation, localRotation, localScale, childCount, path. False if unknown.
bool getObjectField(const GameObject& o, const std::string& name, json& out);
/// Sets name, tag, active, position, localPosition, rotation, localRotation, localScale.
bool setObjectField(GameObject& o, const std::string& name, const json& value, std::string& error);

} // namespace gh
