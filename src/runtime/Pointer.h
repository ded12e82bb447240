#pragma once
// Turns the primary pointer into pointer events. UI elements under the pointer (the topmost
// raycast target and its parents) get enter/exit; a press and release over the same element
// is a click for the nearest click handler up the hierarchy. World objects get enter/exit/
// down/up through their BoxCollider, whether or not UI covers them.

#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"
#include "runtime/SpriteRenderer.h"

#include <cstdint>
#include <vector>

namespace gh {

class BoxCollider;
class Component;
class Engine;
class GameObject;
class Scene;

class PointerSystem {
public:
    void dispatch(Engine& engine, Scene& scene);
    /// A UI click on this object as a player would make it: enter, press, release, click.
    void simulateClick(GameObject& object);
    [[nodiscard]] bool isOverUI() const { return overUI_; }
    /// The object that takes a click on `o`: the nearest one up from it whose components take
    /// clicks (a button, a shop item), else `o` itself.
    [[nodiscard]] static GameObject* clickTarget(GameObject* o);
    /// Calls one of the pointer's events (or the keyboard's submit) on every awake, enabled
    /// component of a live object, as long as the object stays live and active.
    static void send(GameObject* o, void (Component::*call)());
    /// The world object whose collider is under the pointer, if any.
    [[nodiscard]] GameObject* hoveredWorld() const { return hoveredWorld_.get(); }
    void reset();

private:
    /// The world object under a world point: the last collider in scene order that takes it.
    GameObject* worldHitAt(Scene& scene, Vec2 world);

    // The scene's colliders in scene order, each with its bounds and what they came from. The
    // pointer is tested against them every frame and most never move, so an entry is worked
    // out again only when its inputs change: a watched transform of it or a parent (the
    // scene's collider epoch), its size or offset, its sprite's picture.
    struct Collider {
        BoxCollider* box = nullptr;
        GameObject* object = nullptr;
        std::uint64_t epoch = 0;                // 0: never worked out (scene epochs are never 0)
        std::uint64_t size = 0, offset = 0;     // the bits of the collider's size and offset
        const SpriteRenderer* sprite = nullptr; // the first one, for a collider without a size
        SpriteRef picture;                      // held, so that no other sprite takes its address
        size_t bareComponents = 0;              // neither size nor sprite: the component count, as one may come
        Bounds bounds;
    };
    void refresh(Collider& e, std::uint64_t epoch);
    std::vector<Collider> colliders_;
    std::uint64_t collidersGeneration_ = 0;

    std::vector<Ref<GameObject>> hoveredUi_;
    Ref<GameObject> pressedUi_;
    Ref<GameObject> hoveredWorld_;
    Ref<GameObject> pressedWorld_;
    bool overUI_ = false;
};

} // namespace gh
