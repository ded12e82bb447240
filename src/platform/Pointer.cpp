/*
 * Compares what is under the pointer with what was remembered from the previous dispatch and turns
 * the differences into component callbacks. The UI is tracked as a chain of parents and the world
 * as a single object, and a UI hit does not stop the world pass. The frame's input must be settled
 * before dispatch runs.
 */
#include "platform/Pointer.h"

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

#include <algorithm>

namespace gh {

namespace {
using Call = void (Component::*)();

// Accepts null, so callers need not check for a missing object. The object's state is tested again
// after each call, because a callback may destroy or deactivate it.
void send(GameObject* o, Call call) {
    if (!o || o->isDestroying() || !o->activeInHierarchy()) return;
    // Index loop: the callback may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->isAwake() && c->isActiveAndEnabled()) (c->*call)();
        if (o->isDestroying() || !o->activeInHierarchy()) return;
    }
}

GameObject* clickTarget(GameObject* o) {
    for (GameObject* p = o; p; p = p->parent())
        for (auto& c : p->components())
            if (c->handlesClick()) return p;
    // With no click handler up the hierarchy, the object itself still receives the press and
    // release.
    return o;
}

bool contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == o; });
}

/// True when `chain` is `hit` and its parents, in that order (an empty chain for no hit).
bool isChainOf(const GameObject* hit, const std::vector<Ref<GameObject>>& chain) {
    size_t i = 0;
    for (const GameObject* o = hit; o; o = o->parent(), ++i)
        if (i >= chain.size() || chain[i].get() != o) return false;
    // The lengths must match too: a hit with one parent is not the same as a stored chain of three
    // that begins with those two.
    return i == chain.size();
}
} // namespace

// Forgets everything without sending exit or release events.
void PointerSystem::reset() {
    hoveredUi_.clear();
    pressedUi_.reset();
    hoveredWorld_.reset();
    pressedWorld_.reset();
    overUI_ = false;
}

void PointerSystem::dispatch(Engine& engine, Scene& scene) {
    Input& in = engine.input();
    Vec2 p = in.pointerPosition();

    // ---- UI ----
    GameObject* hit = Ui::hitTest(scene, p);
    overUI_ = hit != nullptr;
    // Most frames the pointer stays over what it was over: nothing enters or leaves.
    if (!isChainOf(hit, hoveredUi_)) {
        std::vector<Ref<GameObject>> chain;
        for (GameObject* o = hit; o; o = o->parent())
            chain.push_back(o->ref());
        // Objects in both chains hear nothing: moving between two children of one panel exits the
        // first and enters the second, but not the panel.
        for (auto& old : hoveredUi_)
            if (old && !contains(chain, old.get())) send(old.get(), &Component::onPointerExit);
        // Walked backwards so that parents are entered before their children.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (*it && !contains(hoveredUi_, it->get())) send(it->get(), &Component::onPointerEnter);
        hoveredUi_ = chain;
    }
    if (in.pointerDown() && hit) {
        pressedUi_ = clickTarget(hit)->ref();
        send(pressedUi_.get(), &Component::onPointerDown);
    }
    if (in.pointerUp() && pressedUi_) {
        GameObject* pressed = pressedUi_.get();
        pressedUi_.reset();
        send(pressed, &Component::onPointerUp);
        // The hover chain is already this frame's, so releasing over another child of the pressed
        // object still counts as a click.
        if (contains(hoveredUi_, pressed)) send(pressed, &Component::onPointerClick);
    }

    // ---- world ----
    GameObject* worldHit = nullptr;
    // Without a camera worldHit stays null, and the object hovered so far gets its exit.
    if (Camera* cam = engine.mainCamera()) {
        Vec3 w = cam->screenToWorld({p.x, p.y, 0});
        // The last collider in scene order lies on top: walked from the end, the first hit is it.
        const std::vector<Component*>& boxes = scene.componentsOfType(typeid(BoxCollider));
        for (size_t i = boxes.size(); i-- > 0 && !worldHit;) {
            auto* box = static_cast<BoxCollider*>(boxes[i]);
            if (box->isActiveAndEnabled() && !box->gameObject().isDestroying() && box->contains({w.x, w.y})) worldHit = &box->gameObject();
        }
    }
    if (worldHit != hoveredWorld_.get()) {
        GameObject* old = hoveredWorld_.get();
        // Stored before the events go out, so a callback that asks for hoveredWorld sees the new
        // object.
        hoveredWorld_ = worldHit ? worldHit->ref() : Ref<GameObject>{};
        send(old, &Component::onPointerExit);
        send(worldHit, &Component::onPointerEnter);
    }
    if (in.pointerDown() && worldHit) {
        pressedWorld_ = worldHit->ref();
        send(worldHit, &Component::onPointerDown);
    }
    // The release goes to the object that was pressed, wherever the pointer is now; world objects
    // get no click.
    if (in.pointerUp() && pressedWorld_) {
        GameObject* pressed = pressedWorld_.get();
        pressedWorld_.reset();
        send(pressed, &Component::onPointerUp);
    }
}

void PointerSystem::simulateClick(GameObject& object) {
    GameObject* target = clickTarget(&object);
    Ref<GameObject> ref = target->ref();
    if (!contains(hoveredUi_, target)) {
        send(target, &Component::onPointerEnter);
        // The target stays in the hover list, so the next dispatch sends its exit if the pointer
        // is not really over it.
        hoveredUi_.push_back(ref);
    }
    send(ref.get(), &Component::onPointerDown);
    send(ref.get(), &Component::onPointerUp);
    send(ref.get(), &Component::onPointerClick);
}

} // namespace gh
