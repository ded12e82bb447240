#pragma once
// The objects of one loaded scene, their indexes by type and tag (in scene order), the
// lifecycle calls and the scheduler of their routines.
//
// Scene order is depth-first pre-order over the roots in creation order. Every search returns
// its results in that order. Removal is deferred to the end of the frame.

#include "runtime/GameObject.h"
#include "runtime/Scheduler.h"
#include "runtime/Ui.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gh {

class Canvas;
class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    /// Width / height of the game view this scene is laid out for (16:9 unless the file says);
    /// a window wider than that gives the view up to `maxAspect` (where that is wider).
    float designAspect = 16.f / 9.f;
    float maxAspect = 0;
    [[nodiscard]] float widestAspect() const { return std::max(designAspect, maxAspect); }
    /// UI elements of the last layout pass, in drawing order.
    std::vector<UiElement> uiElements;
    /// The layout's memo of each screen-space canvas (Ui.cpp).
    std::unordered_map<const Canvas*, UiCanvasMemo> uiMemos;
    /// Source file this scene was loaded from (for log lines).
    std::string file;

    // [SECTION] objects
    /// Creates an empty active object at the local origin of `parent` (or as a root).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Deep-copies an object tree (a template or any live object) into this scene. References
    /// inside the copied tree are moved to the copies. Active clones are awoken at once and
    /// started on the next frame. With keepWorld the original's position is taken as a world
    /// position; otherwise its local values are kept under `parent`.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr, bool keepWorld = false);
    /// Removes the object with its children and components at the end of the frame; its
    /// routines and repeating calls end now.
    void destroy(GameObject& object);

    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // [SECTION] searches (scene order)
    /// An active object by name, or by path of names from a root when the text has a '/'.
    [[nodiscard]] GameObject* find(const std::string& nameOrPath);
    /// Any object (active or not) by path of names from a root.
    [[nodiscard]] GameObject* findByPath(const std::string& path);
    /// Active objects with this tag.
    [[nodiscard]] std::vector<GameObject*> findWithTag(const std::string& tag);
    /// Components of exactly type T (active and enabled unless includeInactive).
    template <class T> [[nodiscard]] std::vector<T*> findAll(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : componentsOfType(typeid(T)))
            if (includeInactive || c->isActiveAndEnabled()) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T> [[nodiscard]] T* findFirst(bool includeInactive = false) {
        for (Component* c : componentsOfType(typeid(T)))
            if (includeInactive || c->isActiveAndEnabled()) return static_cast<T*>(c);
        return nullptr;
    }
    /// Visits active components of exactly type T without copying; the visitor must not add
    /// or remove objects.
    template <class T, class F> void forEach(F&& visit) {
        for (Component* c : componentsOfType(typeid(T)))
            if (c->isActiveAndEnabled()) visit(*static_cast<T*>(c));
    }
    /// Components whose dynamic type is `type`, in scene order, including inactive ones.
    const std::vector<Component*>& componentsOfType(std::type_index type);
    /// A number that changes whenever the list of components of this type changes: one added
    /// or removed, or the scene reordered. Numbers are never reused, not even by another scene,
    /// so a cache built from the list stays valid while the number stays the same.
    [[nodiscard]] std::uint64_t generationOf(std::type_index type) const;
    /// A number that changes whenever a watched transform changes (Transform::watch()): its
    /// object or one of its parents moved, turned, scaled or changed parent.
    [[nodiscard]] std::uint64_t placementEpoch() const { return epochs_.placement; }
    /// The same for the transforms the pointer's collider cache watches
    /// (Transform::Watcher::Colliders): a collider or one of its parents moved.
    [[nodiscard]] std::uint64_t colliderEpoch() const { return epochs_.colliders; }
    /// The same for Transform::Watcher::Landmark: a landmark or one of its parents moved, or its
    /// removal was asked for.
    [[nodiscard]] std::uint64_t landmarkEpoch() const { return epochs_.landmarks; }
    /// Every object in scene order.
    const std::vector<GameObject*>& objectsInOrder();

    // [SECTION] engine side
    /// Makes the loaded objects live: awake() for every active component in scene order.
    void awakeAll();
    void runPendingStarts();
    void fixedStep();
    void updateAll();
    void runScheduler();
    void endOfFrame();
    /// Removes everything (onDestroy for each component).
    void unload();
    [[nodiscard]] bool isLive() const { return live_; }

    /// Adds a tree built outside the scene (by the loader) as a root or under `parent`.
    GameObject& adopt(std::unique_ptr<GameObject> tree, GameObject* parent);

private:
    // [SECTION] what an object tells its scene
    friend class GameObject;
    std::vector<std::unique_ptr<GameObject>>& rootList() { return roots_; }
    void onActiveChanged(GameObject& object, bool parentActive);
    void onComponentAdded(Component& component);
    void onTagChanged(GameObject& object, const std::string& oldTag);
    void structureChanged(bool reordered);

    /// Generation numbers for the scene's caches, never reused while the program runs.
    static std::uint64_t freshGeneration() { return ++lastGeneration_; }
    inline static std::uint64_t lastGeneration_ = 0;

    struct TypeList {
        TypeList();
        std::vector<Component*> items;
        size_t sorted = 0;
        std::uint64_t generation;
    };
    /// The list of a type, or null; lists once made stay until the scene is unloaded.
    TypeList* findList(std::type_index type);
    /// The list of a type, made when there is none yet.
    TypeList& listFor(std::type_index type);
    struct TagList {
        std::vector<GameObject*> items;
        size_t sorted = 0;
    };
    void ensureOrder();
    /// After a reordering every index is sorted again, lazily.
    void takeFullSort();
    void registerTree(GameObject& root, bool atEnd);
    void wake(GameObject& root);
    void collect(GameObject& root, std::vector<GameObject*>& out);
    /// Keeps the scene order and the per-phase lists up to date for a tree just added: appended
    /// when it lands at the end of the scene order (shots, most clones), else rebuilt lazily.
    void treeAdded(GameObject& root, bool atEnd);
    /// Whether a tree just put in place is the last part of the scene order.
    [[nodiscard]] bool landsAtEnd(const GameObject& root) const;
    void ensurePhases();
    /// Drops what endOfFrame() removed from the scene order and the phase lists, keeping order;
    /// `first` is the scene order of the first removed object (the lowest int when not known).
    void compactRemoved(int first);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    Scheduler scheduler_;
    std::unordered_map<std::type_index, TypeList> types_;
    // The lists last looked up, by the address of their type's name (a different address for
    // the same type only misses, and the map answers); map nodes never move.
    struct RecentList {
        const char* name = nullptr;
        TypeList* list = nullptr;
    };
    std::array<RecentList, 32> recent_{};
    RecentList& recentFor(const char* typeName) { return recent_[(reinterpret_cast<std::uintptr_t>(typeName) >> 4) % recent_.size()]; }
    std::unordered_map<std::string, TagList> tags_;
    std::vector<GameObject*> ordered_;
    int nextOrder_ = 0;
    // Only the components whose type has an update() or fixedUpdate() of its own, in scene
    // order: most objects of a battle (cells, labels, sprites) have neither.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    bool phasesDirty_ = true;
    WatchEpochs epochs_;
    bool ordersDirty_ = true;
    bool fullSort_ = false;
    bool live_ = false;
    bool unloading_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
};

} // namespace gh
