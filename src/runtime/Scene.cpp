#include "runtime/Scene.h"

#include "runtime/Address.h"
#include "runtime/Engine.h"
#include "runtime/TreeAccess.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gh {

namespace {
/// Whether the type of `c` has an update() or fixedUpdate() of its own; types the registry
/// does not know are called in every phase.
void notePhases(Component& c) {
    const TypeInfo* t = TypeRegistry::global().find(typeid(c));
    TreeAccess::setPhases(c, !t || t->hasUpdate, !t || t->hasFixedUpdate);
}
// The scene order of what a list holds, and whether it is on its way out.
int orderOf(const GameObject& o) { return TreeAccess::order(o); }
int orderOf(const Component& c) { return TreeAccess::order(c.gameObject()); }
template <class P> int orderOf(const P& p) { return orderOf(*p); }
template <class P> bool removed(const P& p) { return p->isRemoved(); }
/// A scene order before every object's: with it nothing is known to stay.
constexpr int kFromStart = std::numeric_limits<int>::min();

/// Drops the removed entries of a list whose first `sorted` entries are in scene order, and
/// gives how many of those stay. The sorted entries before scene order `first`, that of the first
/// removed object, are known to stay and are not looked at (kFromStart looks at all of them).
template <class List> size_t dropRemoved(List& list, size_t sorted, int first) {
    const auto begin = list.begin();
    const auto from =
        std::lower_bound(begin, begin + static_cast<long>(sorted), first, [](const auto& e, int order) { return orderOf(e) < order; });
    size_t keptSorted = static_cast<size_t>(from - begin);
    for (auto it = from; it < begin + static_cast<long>(sorted); ++it)
        if (!removed(*it)) ++keptSorted;
    list.erase(std::remove_if(from, list.end(), [](const auto& e) { return removed(e); }), list.end());
    return keptSorted;
}
} // namespace

Scene::TypeList::TypeList() : generation(freshGeneration()) {}

Scene::Scene(Engine& engine, std::string name, int buildIndex) : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {
    // Game time goes on across scene changes: waits and repeating calls that the new scene's
    // awake() sets up count from now, not from the start of the game.
    scheduler_.setNow(engine.time().time());
    scheduler_.setFrame(engine.time().frameCount());
}

Scene::~Scene() { unload(); }

// =============================================================================================
// [SECTION] objects
// =============================================================================================

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    GameObject& root = *tree;
    root.setParentRaw(parent);
    (parent ? parent->childList() : roots_).push_back(std::move(tree));
    const bool atEnd = landsAtEnd(root);
    registerTree(root, atEnd);
    treeAdded(root, atEnd);
    root.refreshActive(parent ? parent->activeInHierarchy() : true);
    if (live_ && root.activeInHierarchy()) wake(root);
    return root;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent, bool keepWorld) {
    auto tree = cloneTree(original);
    if (parent && keepWorld) {
        // The original's own placement is taken as a world placement under the new parent.
        Vec3 world = tree->transform().localPosition();
        float rotation = tree->transform().localRotation();
        tree->setParentRaw(parent);
        tree->transform().setPosition(world);
        tree->transform().setRotation(rotation);
    }
    return adopt(std::move(tree), parent);
}

void Scene::destroy(GameObject& object) {
    if (object.isDestroying() || object.scene() != this) return;
    std::vector<GameObject*> nodes;
    collect(object, nodes);
    for (GameObject* o : nodes) {
        o->markDestroying();
        for (auto& c : o->components())
            scheduler_.cancel(*c);
    }
    pendingDestroy_.push_back(object.ref());
}

void Scene::collect(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i)
        collect(*root.child(i), out);
}

void Scene::registerTree(GameObject& root, bool atEnd) {
    // A tree put last in scene order is visited in scene order: an index that was sorted up to
    // its end stays sorted with it. Otherwise the index sorts itself when next asked for.
    auto append = [atEnd](auto& list, auto* entry) {
        if (atEnd && list.sorted == list.items.size()) ++list.sorted;
        list.items.push_back(entry);
    };
    root.setScene(this, &epochs_);
    append(tags_[root.tag()], &root);
    for (auto& c : root.components()) {
        notePhases(*c);
        const Component& comp = *c;
        TypeList& list = listFor(typeid(comp));
        append(list, c.get());
        list.generation = freshGeneration();
    }
    for (size_t i = 0; i < root.childCount(); ++i)
        registerTree(*root.child(i), atEnd);
}

void Scene::wake(GameObject& root) {
    std::vector<GameObject*> nodes;
    collect(root, nodes);
    for (GameObject* o : nodes) {
        if (!o->activeInHierarchy()) continue;
        // Index loop: awake() may add components to its own object.
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!c->isAwake()) {
                c->markAwake();
                c->awake();
            }
            if (!c->isStarted()) pendingStart_.push_back(c);
        }
    }
}

void Scene::onComponentAdded(Component& component) {
    notePhases(component);
    TypeList& list = listFor(typeid(component));
    list.items.push_back(&component);
    list.generation = freshGeneration();
    // The object order stands; only a phase list that takes the new component changes. It
    // goes after its object's other components, which is the end of the list when the object
    // is the last one in scene order.
    if (!ordersDirty_ && !ordered_.empty() && ordered_.back() == &component.gameObject() && list.sorted + 1 == list.items.size())
        ++list.sorted; // the last object in scene order: still in order
    if (component.hasUpdate() || component.hasFixedUpdate()) {
        GameObject& owner = component.gameObject();
        if (!phasesDirty_ && !ordersDirty_ && !ordered_.empty() && ordered_.back() == &owner) {
            if (component.hasUpdate()) updaters_.push_back(&component);
            if (component.hasFixedUpdate()) fixedUpdaters_.push_back(&component);
        } else {
            phasesDirty_ = true;
        }
    }
    GameObject& o = component.gameObject();
    if (live_ && o.activeInHierarchy()) {
        component.markAwake();
        component.awake();
        pendingStart_.push_back(&component);
    }
}

void Scene::onTagChanged(GameObject& object, const std::string& oldTag) {
    if (auto it = tags_.find(oldTag); it != tags_.end()) {
        TagList& list = it->second;
        auto pos = std::find(list.items.begin(), list.items.end(), &object);
        if (pos != list.items.end()) {
            if (static_cast<size_t>(pos - list.items.begin()) < list.sorted) --list.sorted;
            list.items.erase(pos);
        }
    }
    tags_[object.tag()].items.push_back(&object);
}

void Scene::onActiveChanged(GameObject& object, bool parentActive) {
    std::vector<GameObject*> nodes;
    collect(object, nodes);
    std::vector<char> before(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        before[i] = nodes[i]->activeInHierarchy();
    object.refreshActive(parentActive);
    for (size_t i = 0; i < nodes.size(); ++i) {
        bool now = nodes[i]->activeInHierarchy();
        if (before[i] && !now) {
            for (auto& c : nodes[i]->components())
                scheduler_.cancel(*c);
        }
    }
    if (live_ && object.activeInHierarchy()) wake(object);
}

void Scene::structureChanged(bool reordered) {
    ordersDirty_ = true;
    phasesDirty_ = true;
    if (!reordered) return;
    // Every list is sorted again when next asked for; it counts as changed from now on.
    fullSort_ = true;
    for (auto& [t, l] : types_)
        l.generation = freshGeneration();
}

bool Scene::landsAtEnd(const GameObject& root) const {
    if (ordersDirty_) return false;
    // The tree lands at the end of the scene order when it and each of its parents is the
    // last child of its own parent, up to the last root.
    for (const GameObject* o = &root; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->childList() : roots_;
        if (siblings.empty() || siblings.back().get() != o) return false;
    }
    return true;
}

void Scene::treeAdded(GameObject& root, bool atEnd) {
    if (ordersDirty_) return;
    if (!atEnd) {
        structureChanged(false);
        return;
    }
    const size_t from = ordered_.size();
    collect(root, ordered_);
    for (size_t i = from; i < ordered_.size(); ++i) {
        GameObject* o = ordered_[i];
        o->order_ = nextOrder_++;
        if (phasesDirty_) continue;
        for (auto& c : o->components()) {
            if (c->hasUpdate()) updaters_.push_back(c.get());
            if (c->hasFixedUpdate()) fixedUpdaters_.push_back(c.get());
        }
    }
}

// =============================================================================================
// [SECTION] searches
// =============================================================================================

void Scene::ensureOrder() {
    if (!ordersDirty_) return;
    ordered_.clear();
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->order_ = static_cast<int>(ordered_.size());
        ordered_.push_back(o);
        for (size_t i = o->childCount(); i-- > 0;)
            stack.push_back(o->child(i));
    }
    nextOrder_ = static_cast<int>(ordered_.size());
    ordersDirty_ = false;
    phasesDirty_ = true;
}

const std::vector<GameObject*>& Scene::objectsInOrder() {
    ensureOrder();
    return ordered_;
}

Scene::TypeList* Scene::findList(std::type_index type) {
    // Hashing a type hashes its name, which the hot callers paid for on every lookup.
    const char* name = type.name();
    RecentList& recent = recentFor(name);
    if (recent.name == name) return recent.list;
    auto it = types_.find(type);
    if (it == types_.end()) return nullptr; // not kept: the list may come later
    recent = {name, &it->second};
    return &it->second;
}

Scene::TypeList& Scene::listFor(std::type_index type) {
    if (TypeList* found = findList(type)) return *found;
    TypeList& list = types_[type];
    recentFor(type.name()) = {type.name(), &list};
    return list;
}

std::uint64_t Scene::generationOf(std::type_index type) const {
    // Looking up changes nothing but the memo of recent lookups.
    const TypeList* list = const_cast<Scene*>(this)->findList(type);
    // Without a list there is nothing to cache.
    return list ? list->generation : 0;
}

const std::vector<Component*>& Scene::componentsOfType(std::type_index type) {
    static const std::vector<Component*> none;
    TypeList* found = findList(type);
    if (!found) return none;
    TypeList& list = *found;
    bool full = fullSort_;
    if (list.sorted == list.items.size() && !full) return list.items;
    ensureOrder();
    auto before = [](const Component* a, const Component* b) {
        const GameObject& oa = a->gameObject();
        const GameObject& ob = b->gameObject();
        if (oa.order_ != ob.order_) return oa.order_ < ob.order_;
        for (auto& c : oa.components()) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    };
    if (full) takeFullSort();
    // Insertions never change the relative order of what was there: sort the new tail, merge.
    auto mid = list.items.begin() + static_cast<long>(list.sorted);
    std::sort(mid, list.items.end(), before);
    std::inplace_merge(list.items.begin(), mid, list.items.end(), before);
    list.sorted = list.items.size();
    return list.items;
}

void Scene::takeFullSort() {
    // Reordering moves whole subtrees; every index is sorted again lazily.
    for (auto& [t, l] : types_)
        l.sorted = 0;
    for (auto& [t, l] : tags_)
        l.sorted = 0;
    fullSort_ = false;
}

GameObject* Scene::findByPath(const std::string& path) {
    const Result<std::vector<address::PathSegment>> segments = address::parsePath(path);
    if (!segments) return nullptr;
    return address::findPath(roots_, *segments);
}

GameObject* Scene::find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* o = findByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (GameObject* o : objectsInOrder())
        if (o->activeInHierarchy() && o->name() == nameOrPath) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return out;
    if (fullSort_) takeFullSort();
    TagList& list = it->second;
    if (list.sorted != list.items.size()) {
        // As for the type indexes: sort what was added since, and merge it in.
        ensureOrder();
        auto before = [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; };
        auto mid = list.items.begin() + static_cast<long>(list.sorted);
        std::sort(mid, list.items.end(), before);
        std::inplace_merge(list.items.begin(), mid, list.items.end(), before);
        list.sorted = list.items.size();
    }
    for (GameObject* o : list.items)
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

// =============================================================================================
// [SECTION] lifecycle
// =============================================================================================

void Scene::awakeAll() {
    live_ = true;
    ensureOrder();
    std::vector<GameObject*> nodes = ordered_;
    for (GameObject* o : nodes) {
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c->isAwake()) continue;
            c->markAwake();
            c->awake();
            pendingStart_.push_back(c);
        }
    }
}

void Scene::runPendingStarts() {
    // start() may create objects that queue starts of their own; those run in this pass too.
    std::vector<Component*> disabled;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->isStarted() || c->gameObject().isDestroying()) continue;
        if (!c->isActiveAndEnabled()) {
            // An inactive object queues its components again when it becomes active; a disabled
            // component on an active object has no such moment, so it keeps waiting here.
            if (c->gameObject().activeInHierarchy()) disabled.push_back(c);
            continue;
        }
        c->markStarted();
        c->start();
    }
    pendingStart_ = std::move(disabled);
}

void Scene::ensurePhases() {
    ensureOrder();
    if (!phasesDirty_) return;
    updaters_.clear();
    fixedUpdaters_.clear();
    for (GameObject* o : ordered_)
        for (auto& c : o->components()) {
            if (c->hasUpdate()) updaters_.push_back(c.get());
            if (c->hasFixedUpdate()) fixedUpdaters_.push_back(c.get());
        }
    phasesDirty_ = false;
}

// A call in the walk may add components (a clone is appended to the lists, or marks them for
// a rebuild before the next walk), never takes any away (removals wait for the end of the
// frame), and a newcomer has not started yet: so the walk reads the list in place, up to the
// length it had when the walk began, instead of a copy.
void Scene::fixedStep() {
    ensurePhases();
    for (size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->isStarted() && c->isActiveAndEnabled() && !c->gameObject().isDestroying()) c->fixedUpdate();
    }
}

void Scene::updateAll() {
    ensurePhases();
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (!c->isUpdatePaused() && c->isStarted() && c->isActiveAndEnabled() && !c->gameObject().isDestroying()) c->update();
    }
}

void Scene::runScheduler() { scheduler_.run(); }

void Scene::endOfFrame() {
    if (pendingDestroy_.empty()) return;
    // onDestroy() of every removed component first; onDestroy() may destroy further objects,
    // which go in the same pass. A tree asked for twice (a child, then its parent) is told once.
    std::vector<GameObject*> nodes;
    std::vector<std::type_index> touched;
    std::vector<std::string> touchedTags;
    // Walked again until nothing new turns up: an onDestroy() that adds an object to a tree on
    // its way out must not leave that object in the indexes once the tree is freed.
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
            GameObject* root = pendingDestroy_[i].get();
            if (!root) continue;
            nodes.clear();
            collect(*root, nodes);
            for (GameObject* o : nodes) {
                if (!o->isRemoved()) {
                    o->markRemoved();
                    o->markDestroying();
                    if (std::find(touchedTags.begin(), touchedTags.end(), o->tag()) == touchedTags.end()) touchedTags.push_back(o->tag());
                }
                for (size_t k = 0; k < o->components().size(); ++k) {
                    Component* c = o->components()[k].get();
                    if (c->isRemoved()) continue;
                    c->markRemoved();
                    more = true;
                    if (std::find(touched.begin(), touched.end(), std::type_index(typeid(*c))) == touched.end())
                        touched.emplace_back(typeid(*c));
                    scheduler_.cancel(*c);
                    if (c->isAwake()) c->onDestroy();
                }
            }
        }
    }
    // Then the indexes, one pass per type however many objects go; what stays keeps its order.
    // With the scene order up to date, nothing before the first removed tree's place goes
    // (shots, which come and go all the time, sit at the end).
    int first = kFromStart;
    if (!ordersDirty_) {
        first = std::numeric_limits<int>::max();
        for (auto& r : pendingDestroy_)
            if (const GameObject* o = r.get()) first = std::min(first, o->order_);
    }
    // The sorted parts of the indexes are in the current order unless the scene was reordered.
    const int firstSorted = fullSort_ ? kFromStart : first;
    for (auto& t : touched) {
        TypeList& list = listFor(t);
        list.sorted = dropRemoved(list.items, list.sorted, firstSorted);
        list.generation = freshGeneration();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->isRemoved(); });
    for (auto& t : touchedTags) {
        TagList& list = tags_[t];
        list.sorted = dropRemoved(list.items, list.sorted, firstSorted);
    }
    compactRemoved(first);
    // Finally the objects: each removed tree leaves its parent's list (or the roots), unless
    // an ancestor goes too and takes it along.
    std::vector<GameObject*> parents;
    for (auto& r : pendingDestroy_) {
        GameObject* o = r.get();
        if (!o) continue;
        bool carried = false;
        for (const GameObject* p = o->parent(); p && !carried; p = p->parent())
            carried = p->isRemoved();
        if (!carried && std::find(parents.begin(), parents.end(), o->parent()) == parents.end()) parents.push_back(o->parent());
    }
    pendingDestroy_.clear();
    for (GameObject* p : parents) {
        auto& siblings = p ? p->childList() : roots_;
        dropRemoved(siblings, siblings.size(), first);
    }
}

void Scene::compactRemoved(int first) {
    // Removing whole subtrees from a pre-order walk leaves the pre-order walk of what stays,
    // so the scene order and the phase lists only lose entries; nothing is sorted again.
    if (ordersDirty_) return;
    dropRemoved(ordered_, ordered_.size(), first);
    if (phasesDirty_) return;
    dropRemoved(updaters_, updaters_.size(), first);
    dropRemoved(fixedUpdaters_, fixedUpdaters_.size(), first);
}

void Scene::unload() {
    if (unloading_) return;
    unloading_ = true;
    for (GameObject* o : objectsInOrder())
        for (auto& c : o->components()) {
            scheduler_.cancel(*c);
            if (c->isAwake()) c->onDestroy();
        }
    for (GameObject* o : ordered_)
        o->clearLife();
    pendingStart_.clear();
    pendingDestroy_.clear();
    types_.clear();
    recent_ = {};
    tags_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    phasesDirty_ = true;
    ordered_.clear();
    roots_.clear();
    live_ = false;
}

} // namespace gh
