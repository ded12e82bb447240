/*
 * Keeps one object of the tree consistent as its name, tag, active flag, place among siblings,
 * parent, children and components change. Each object is held by a unique_ptr in its parent's
 * child list or the scene's root list, so moving it means moving that pointer and updating parent_
 * with it. Inside a scene, changes are passed on to the scene; outside one, in a template, the
 * object updates its own subtree. Paths are built by walking up the parents and resolved by
 * walking down the children.
 */
#include "runtime/GameObject.h"

#include "runtime/Canvas.h"
#include "runtime/Dropdown.h"
#include "runtime/GridLayout.h"
#include "runtime/RectTransform.h"

#include "runtime/Address.h"
#include "runtime/Scene.h"

#include <algorithm>
#include <utility>

namespace gh {

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

// This body runs before the components and children are destroyed, so the shared life already
// reads null while they go. The ObjectLife itself lasts as long as something still shares it.
GameObject::~GameObject() { life_->object = nullptr; }

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // The old tag is kept because tag_ already holds the new one when the scene is told.
    std::string old = std::exchange(tag_, std::move(tag));
    if (scene_) scene_->onTagChanged(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy() : true;
    if (scene_)
        scene_->onActiveChanged(*this, parentActive);
    else
        refreshActive(parentActive);
}

// Passes the combined state down the whole subtree: under an inactive parent, a child with
// activeSelf_ true still gets activeInHierarchy_ false, while its own flag stays as set.
void GameObject::refreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_)
        ch->refreshActive(activeInHierarchy_);
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

// Searches the owning list by identity, so the cost grows with the number of siblings. The result
// 0 means either first or not found in a list.
size_t GameObject::siblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == this) return i;
    } else if (scene_) {
        auto& roots = scene_->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return i;
    }
    return 0;
}

void GameObject::setSiblingIndex(size_t index) {
    if (!parent_ && !scene_) return; // a template's root has no siblings
    auto& list = parent_ ? parent_->children_ : scene_->rootList();
    size_t from = siblingIndex();
    if (from >= list.size()) return;
    // Clamped to the last place: index 9 in a list of 4 becomes 3. The insert follows the erase,
    // so index is the final position: A moved to 2 in A B C D gives B C A D.
    index = std::min(index, list.size() - 1);
    auto node = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    list.insert(list.begin() + static_cast<long>(index), std::move(node));
    if (scene_) scene_->structureChanged(true);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // A template's root is owned from outside and cannot move, nothing becomes a root outside
    // a scene, and no object moves between a scene and a template (or another scene).
    if ((!parent_ && !scene_) || (!parent && !scene_) || (parent && parent->scene_ != scene_)) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return; // never under one of its own children
    // World values are read while the old parent is still linked, since they are worked out
    // through the parent chain.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    auto& from = parent_ ? parent_->children_ : scene_->rootList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership leaves the slot before the slot is erased; erasing it while it still owned this
    // object would delete the object in the middle of the call.
    auto node = std::move(*it);
    from.erase(it);
    parent_ = parent;
    auto& to = parent ? parent->children_ : scene_->rootList();
    to.push_back(std::move(node));
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // The local scale is the wanted world scale divided by the new parent's: 2 under a parent
        // of 4 becomes 0.5. On an axis where the parent's scale is 0, the world value is taken as
        // it is.
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    transform_.changed();
    if (scene_) {
        scene_->structureChanged(true);
        scene_->onActiveChanged(*this, parent ? parent->activeInHierarchy() : true);
    } else {
        refreshActive(parent ? parent->activeInHierarchy() : true);
    }
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    if (scene_) return scene_->adopt(std::move(child), this);
    // Taken before the pointer is moved away; the object stays at its address. The child must not
    // be null here.
    GameObject& c = *child;
    c.setParentRaw(this);
    children_.push_back(std::move(child));
    c.refreshActive(activeInHierarchy_);
    return c;
}

void GameObject::findUiParts() const {
    uiParts_ = {getComponent<RectTransform>(), getComponent<GridLayout>(), getComponent<Canvas>(), getComponent<Dropdown>()};
    // The count marks what the cache was built from; uiParts() searches again once components_ has
    // another size.
    uiPartsOf_ = components_.size();
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // Attached first, so the component knows its owner before the scene hears of it.
    component->attach(*this);
    Component& c = *component;
    components_.push_back(std::move(component));
    if (scene_) scene_->onComponentAdded(c);
    return c;
}

namespace {
// "Name" for the first child of that name, "Name#k" for the k-th (from 0) after it.
std::string segmentFor(const GameObject& o, const std::vector<std::unique_ptr<GameObject>>* siblings) {
    // A name with a slash or a quote in it is written quoted, so the path reads back.
    std::string name = o.name().find_first_of("/\"") == std::string::npos ? o.name() : address::quoteName(o.name());
    if (!siblings) return name;
    // Counts the earlier siblings with the same raw name: the third "Wave" in the list gets k = 2,
    // hence "Wave#2". Reordering or renaming siblings can therefore change a path.
    size_t k = 0;
    for (auto& s : *siblings) {
        if (s.get() == &o) break;
        if (s->name() == o.name()) ++k;
    }
    return address::formatSegment(name, k);
}
} // namespace

std::string GameObject::path() const {
    const std::vector<std::unique_ptr<GameObject>>* siblings = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots() : nullptr);
    std::string own = segmentFor(*this, siblings);
    return parent_ ? parent_->path() + "/" + own : own;
}

std::string GameObject::logBracket() const { return "[" + (scene_ ? scene_->name() + " / " : std::string()) + path() + "]"; }

// Climbs until the ancestor is met: "Canvas/PauseMenu/Resume" from Canvas gives
// "PauseMenu/Resume". If the ancestor is not above this object, the climb ends at the root and the
// full path comes back.
std::string GameObject::pathFrom(const GameObject* ancestor) const {
    if (this == ancestor) return "";
    if (!parent_) return path();
    std::string own = segmentFor(*this, &parent_->children_);
    if (parent_ == ancestor) return own;
    return parent_->pathFrom(ancestor) + "/" + own;
}

// The path starts at this object's children, not at its own name. A path that cannot be parsed
// gives null, as opposed to an empty one, which gives this object.
GameObject* GameObject::findByPath(const std::string& path) const {
    const Result<std::vector<address::PathSegment>> segments = address::parsePath(path);
    if (!segments) return nullptr;
    if (segments->empty()) return const_cast<GameObject*>(this);
    return address::findPath(children_, *segments);
}

} // namespace gh
