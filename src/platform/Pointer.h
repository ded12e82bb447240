#pragma once
// Turns the primary pointer into pointer events. UI elements under the pointer (the topmost
// raycast target and its parents) get enter/exit; a press and release over the same element
// is a click for the nearest click handler up the hierarchy. World objects get enter/exit/
// down/up through their BoxCollider, whether or not UI covers them.

#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace gh {

class Engine;
class GameObject;
class Scene;

class PointerSystem {
public:
    void dispatch(Engine& engine, Scene& scene);
    /// A UI click on this object as a player would make it: enter, press, release, click.
    void simulateClick(GameObject& object);
    [[nodiscard]] bool isOverUI() const { return overUI_; }
    /// The world object whose collider is under the pointer, if any.
    [[nodiscard]] GameObject* hoveredWorld() const { return hoveredWorld_.get(); }
    void reset();

private:
    std::vector<Ref<GameObject>> hoveredUi_;
    Ref<GameObject> pressedUi_;
    Ref<GameObject> hoveredWorld_;
    Ref<GameObject> pressedWorld_;
    bool overUI_ = false;
};

} // namespace gh
