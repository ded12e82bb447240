#pragma once
// The whole state as JSON (scene, time, objects with their registered fields, UI texts,
// the keyboard's and pads' focus, preferences, log lines), read through the field probe's
// handles and object fields.

#include "runtime/Json.h"

#include <string>

namespace gh {

class Component;
class Engine;
class GameObject;

/// Every registered field of a component.
json dumpComponent(const Component& c);
/// One object: path, active flags, tag, world position and rotation, and its components.
json dumpObject(const GameObject& o);
/// The keyboard's and pads' focus: {"input": "pointer", "keyboard" or "pad" (the input used
/// last; the frames show but for the pointer), "on": "field" (the highlighted cell), a
/// control's path, or null}.
json dumpFocus(Engine& engine);
/// The state dump; log lines from index `logFrom` on.
json dumpState(Engine& engine, size_t logFrom);

} // namespace gh
