#include "runtime/Pointer.h"

#include "runtime/BoxCollider.h"
#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/Transform.h"
#include "runtime/Ui.h"

#include <algorithm>

namespace gh {

namespace {

bool contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == o; });
}

/// True when `chain` is `hit` and its parents, in that order (an empty chain for no hit).
bool isChainOf(const GameObject* hit, const std::vector<Ref<GameObject>>& chain) {
    size_t i = 0;
    for (const GameObject* o = hit; o; o = o->parent(), ++i)
        if (i >= chain.size() || chain[i].get() != o) return false;
    return i == chain.size();
}
} // namespace

void PointerSystem::send(GameObject* o, void (Component::*call)()) {
    if (!o || o->isDestroying() || !o->activeInHierarchy()) return;
    // Index loop: the callback may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->isAwake() && c->isActiveAndEnabled()) (c->*call)();
        if (o->isDestroying() || !o->activeInHierarchy()) return;
    }
}

GameObject* PointerSystem::clickTarget(GameObject* o) {
    for (GameObject* p = o; p; p = p->parent())
        for (auto& c : p->components())
            if (c->handlesClick()) return p;
    return o;
}

void PointerSystem::reset() {
    colliders_.clear();
    collidersGeneration_ = 0;
    hoveredUi_.clear();
    pressedUi_.reset();
    hoveredWorld_.reset();
    pressedWorld_.reset();
    overUI_ = false;
}

void PointerSystem::dispatch(Engine& engine, Scene& scene) {
    Input& in = engine.input();
    Vec2 p = in.pointerPosition();

    // The UI element under the pointer.
    GameObject* hit = Ui::hitTest(scene, p);
    overUI_ = hit != nullptr;
    // Most frames the pointer stays over what it was over: nothing enters or leaves.
    if (!isChainOf(hit, hoveredUi_)) {
        std::vector<Ref<GameObject>> chain;
        for (GameObject* o = hit; o; o = o->parent())
            chain.push_back(o->ref());
        for (auto& old : hoveredUi_)
            if (old && !contains(chain, old.get())) send(old.get(), &Component::onPointerExit);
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
        if (contains(hoveredUi_, pressed)) send(pressed, &Component::onPointerClick);
    }

    // The world object under the pointer, whether or not UI covers it.
    GameObject* worldHit = nullptr;
    if (Camera* cam = engine.mainCamera()) {
        Vec3 w = cam->screenToWorld({p.x, p.y, 0});
        worldHit = worldHitAt(scene, {w.x, w.y});
    }
    if (worldHit != hoveredWorld_.get()) {
        GameObject* old = hoveredWorld_.get();
        hoveredWorld_ = worldHit ? worldHit->ref() : Ref<GameObject>{};
        send(old, &Component::onPointerExit);
        send(worldHit, &Component::onPointerEnter);
    }
    if (in.pointerDown() && worldHit) {
        pressedWorld_ = worldHit->ref();
        send(worldHit, &Component::onPointerDown);
    }
    if (in.pointerUp() && pressedWorld_) {
        GameObject* pressed = pressedWorld_.get();
        pressedWorld_.reset();
        send(pressed, &Component::onPointerUp);
    }
}

GameObject* PointerSystem::worldHitAt(Scene& scene, Vec2 world) {
    const std::vector<Component*>& boxes = scene.componentsOfType(typeid(BoxCollider));
    // Read after the list: asking for it may sort in a reordering, which counts as a change.
    const std::uint64_t generation = scene.generationOf(typeid(BoxCollider));
    if (generation != collidersGeneration_ || colliders_.size() != boxes.size()) {
        colliders_.clear();
        colliders_.reserve(boxes.size());
        for (Component* c : boxes) {
            Collider& e = colliders_.emplace_back();
            e.box = static_cast<BoxCollider*>(c);
            e.object = &c->gameObject();
        }
        collidersGeneration_ = generation;
    }
    const std::uint64_t epoch = scene.colliderEpoch();
    // The last collider in scene order lies on top: walked from the end, the first hit is it.
    for (size_t i = colliders_.size(); i-- > 0;) {
        Collider& e = colliders_[i];
        const BoxCollider& box = *e.box;
        const GameObject& object = *e.object;
        if (!box.enabled || !object.activeInHierarchy() || object.isDestroying()) continue;
        // Size and offset compared by their bits: the same bits give the same bounds.
        const bool stale = e.epoch != epoch || bitCast<std::uint64_t>(box.size) != e.size ||
                           bitCast<std::uint64_t>(box.offset) != e.offset || (e.sprite && e.sprite->sprite.get() != e.picture.get()) ||
                           (e.bareComponents && object.components().size() != e.bareComponents);
        if (stale) refresh(e, epoch);
        if (e.bounds.contains(world)) return e.object;
    }
    return nullptr;
}

void PointerSystem::refresh(Collider& e, std::uint64_t epoch) {
    const BoxCollider& box = *e.box;
    e.bounds = box.worldBounds();
    e.size = bitCast<std::uint64_t>(box.size);
    e.offset = bitCast<std::uint64_t>(box.offset);
    const bool sized = box.size.x != 0 || box.size.y != 0;
    e.sprite = sized ? nullptr : e.object->getComponent<SpriteRenderer>();
    e.picture = e.sprite ? e.sprite->sprite : SpriteRef{};
    // Without a size or a sprite renderer the bounds change when one is added.
    e.bareComponents = sized || e.sprite ? 0 : e.object->components().size();
    // Every move of the collider or of a parent must make the bounds stale; the whole chain
    // each time, as an object moved under a new parent brings new parents along.
    for (GameObject* o = e.object; o; o = o->parent())
        o->transform().watch(Transform::Watcher::Colliders);
    e.epoch = epoch;
}

void PointerSystem::simulateClick(GameObject& object) {
    GameObject* target = clickTarget(&object);
    Ref<GameObject> ref = target->ref();
    if (!contains(hoveredUi_, target)) {
        send(target, &Component::onPointerEnter);
        hoveredUi_.push_back(ref);
    }
    send(ref.get(), &Component::onPointerDown);
    send(ref.get(), &Component::onPointerUp);
    send(ref.get(), &Component::onPointerClick);
}

} // namespace gh
