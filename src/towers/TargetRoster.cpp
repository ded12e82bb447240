#include "towers/TargetRoster.h"

#include "core/GameControllerScr.h"
#include "enemies/EnemyScr.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gh {

const std::vector<TargetRoster::Entry>& TargetRoster::current(Scene& scene, const Ref<GameControllerScr>& anchor) {
    const std::vector<Component*>& live = scene.componentsOfType(type_);
    // Components leave the scene's lists only with their object, so an unchanged list whose
    // objects are all still there means every cached enemy component is still the one on its
    // add-on's object. Equal addresses alone are not enough: a removed enemy's memory may be
    // reused by a new one.
    if (anchor_ && anchor_ == anchor && live == built_ && everyObjectStillThere()) return entries_;
    anchor_ = anchor;
    built_ = live;
    entries_.clear();
    entries_.reserve(live.size());
    for (Component* c : live)
        entries_.push_back({c, c->gameObject().getComponent<EnemyScr>(), c->gameObject().ref()});
    return entries_;
}

bool TargetRoster::everyObjectStillThere() const {
    for (const Entry& e : entries_)
        if (!e.object) return false;
    return true;
}

} // namespace gh
