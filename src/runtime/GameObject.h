#pragma once
// A scene object: name, tag, active flag, transform, ordered children and components.
// Objects are owned by their parent (or by the scene for roots, or by a template).

#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace gh {

class Canvas;
class Dropdown;
class GridLayout;
class RectTransform;
class Scene;

/// `c` as a T (a T itself or a type derived from it), or null. Whether a component's type is
/// a T is worked out once per pair of types and remembered by the type's slot: a dynamic_cast
/// walks the class hierarchy and compares type names every time, and objects are asked for
/// their components thousands of times a frame.
template <class T> [[nodiscard]] T* componentAs(Component* c) {
    using Plain = std::remove_const_t<T>;
    static_assert(std::is_base_of_v<Component, Plain>);
    if (!c) return nullptr;
    // One thread runs the engine and the game (see Component::typeSlot()).
    static std::vector<signed char> isA; // by type slot: -1 not yet known, 0 no, 1 yes
    const auto slot = static_cast<size_t>(c->typeSlot());
    if (slot >= isA.size()) isA.resize(slot + 1, -1);
    if (isA[slot] < 0) isA[slot] = dynamic_cast<Plain*>(c) != nullptr ? 1 : 0;
    return isA[slot] ? static_cast<Plain*>(c) : nullptr;
}
template <class T> [[nodiscard]] const T* componentAs(const Component* c) { return componentAs<const T>(const_cast<Component*>(c)); }

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(const std::string& tag) const { return tag_ == tag; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent.
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    [[nodiscard]] GameObject* parent() const { return parent_; }
    /// This object is `ancestor` or lies somewhere under it.
    [[nodiscard]] bool isWithin(const GameObject* ancestor) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o == ancestor) return true;
        return false;
    }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    [[nodiscard]] GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    [[nodiscard]] GameObject* findChild(const std::string& name) const;
    /// Index among the parent's children (or among the scene roots).
    [[nodiscard]] size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    /// Moves this object under `parent` (nullptr: a scene root). With keepWorld the world
    /// placement stays; otherwise the local values stay.
    void setParent(GameObject* parent, bool keepWorld = true);
    /// Adds a tree made in code as the last child. In a scene the scene takes it in (awoken at
    /// once when active, as Scene::adopt does); outside one (a template being put together) it
    /// is linked, its active flags following this object's.
    GameObject& addChild(std::unique_ptr<GameObject> child);

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> [[nodiscard]] T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object and then its descendants in pre-order (active ones unless told).
    template <class T> [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> [[nodiscard]] T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// The components the UI layout and hit test ask every element for, every frame: each the
    /// first of its kind, as getComponent() finds it. Worked out again only when components
    /// were added (they leave an object only with it).
    struct UiParts {
        RectTransform* rect = nullptr;
        GridLayout* grid = nullptr;
        Canvas* canvas = nullptr;
        Dropdown* dropdown = nullptr;
    };
    [[nodiscard]] const UiParts& uiParts() const {
        if (uiPartsOf_ != components_.size()) findUiParts();
        return uiParts_;
    }
    /// Adds a component; on an active object in a scene it is awoken at once and started
    /// before its first update.
    template <class T> T& addComponent() { return static_cast<T&>(addComponent(std::make_unique<T>())); }
    Component& addComponent(std::unique_ptr<Component> component);

    [[nodiscard]] Scene* scene() const { return scene_; }
    /// True once destroy() was asked for this object or a parent: it is on its way out.
    [[nodiscard]] bool isDestroying() const { return destroying_; }
    [[nodiscard]] Ref<GameObject> ref() { return {life_, this}; }
    /// Shared by this object and every reference to it: no other object ever has the same.
    [[nodiscard]] const std::shared_ptr<ObjectLife>& life() const { return life_; }
    template <class T> [[nodiscard]] Ref<T> refTo(T* component) { return {life_, component}; }
    /// Path of names from the root ("Canvas/PauseMenu").
    [[nodiscard]] std::string path() const;
    /// The "[scene / path]" bracket that names this object in a log line
    /// ("WAVES: [level3 / Spawner] ..."); an object outside a scene gives "[path]".
    [[nodiscard]] std::string logBracket() const;
    /// Path relative to an ancestor (empty for the ancestor itself).
    [[nodiscard]] std::string pathFrom(const GameObject* ancestor) const;
    /// Follows a path of child names ("PauseMenu/Resume"); empty path is this object.
    [[nodiscard]] GameObject* findByPath(const std::string& path) const;

    /// The scene's epochs for watched transforms (null outside a scene).
    [[nodiscard]] WatchEpochs* watchEpochs() const { return epochs_; }
    /// Set at the end of the frame in which the object leaves the scene, just before it goes.
    [[nodiscard]] bool isRemoved() const { return removed_; }

private:
    // [SECTION] the tree's bookkeeping, the scene's alone (the rest of the runtime: TreeAccess.h)
    friend class Scene;
    friend struct TreeAccess;
    std::vector<std::unique_ptr<GameObject>>& childList() { return children_; }
    void setParentRaw(GameObject* p) {
        parent_ = p;
        transform_.changed(); // the world values come from another chain now
    }
    void setScene(Scene* s, WatchEpochs* epochs) {
        scene_ = s;
        epochs_ = epochs;
    }
    void markDestroying() {
        destroying_ = true;
        transform_.going();
    }
    void markRemoved() { removed_ = true; }
    void clearLife() { life_->object = nullptr; }
    void refreshActive(bool parentActive);

    void findUiParts() const;

    // What the walks of every step read comes first (the flags, the parent, the epochs and the
    // start of the transform), in two cache lines: a battle walks thousands of objects.
    int order_ = 0; // pre-order index in the scene, refreshed lazily by the scene
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool removed_ = false;
    GameObject* parent_ = nullptr;
    WatchEpochs* epochs_ = nullptr;
    Transform transform_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<ObjectLife> life_;
    mutable UiParts uiParts_;
    mutable size_t uiPartsOf_ = 0; // how many components uiParts_ was found among
};

// =============================================================================================
// [SECTION] asked of components every step (declared in Component.h)
// =============================================================================================

inline Transform& Component::transform() const { return owner_->transform(); }
inline bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

// =============================================================================================
// [SECTION] world placement (declared in Transform.h)
// =============================================================================================

inline Vec3 Transform::position() const {
    GameObject* parent = owner_->parent();
    return parent ? positionUnder(*parent) : localPosition_;
}

inline void Transform::setPosition(Vec3 world) {
    if (GameObject* parent = owner_->parent()) return setPositionUnder(*parent, world);
    setLocalPosition(world);
}

inline float Transform::rotation() const {
    const GameObject* parent = owner_->parent();
    return parent ? parent->transform().rotation() + localRotation() : localRotation();
}

inline void Transform::setRotationToward(float dx, float dy, float offsetDegrees) {
    const GameObject* parent = owner_->parent();
    turnDx_ = dx;
    turnDy_ = dy;
    turnOffset_ = offsetDegrees;
    turnUnderParent_ = parent != nullptr;
    turnParent_ = parent ? parent->transform().rotation() : 0.f;
    turnPending_ = true;
    changedInPlace();
}

inline void Transform::tellScene(bool moved) const {
    WatchEpochs* e = owner_->watchEpochs();
    if (!e) return;
    constexpr auto bit = [](Watcher w) { return static_cast<std::uint8_t>(w); };
    if (watchers_ & (moved ? bit(Watcher::Placement) | bit(Watcher::OwnPosition) : bit(Watcher::Placement)))
        e->placement = WatchEpochs::fresh();
    if (watchers_ & bit(Watcher::Colliders)) e->colliders = WatchEpochs::fresh();
    if (watchers_ & bit(Watcher::Landmark)) e->landmarks = WatchEpochs::fresh();
}

inline void Transform::setRotation(float worldDegrees) {
    const GameObject* parent = owner_->parent();
    setLocalRotation(parent ? worldDegrees - parent->transform().rotation() : worldDegrees);
}

} // namespace gh
