#include "towers/TargetRoster.h"

#include "enemies/EnemyScr.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gh {

void TargetRoster::refresh(Scene& scene) {
    const std::vector<Component*>& live = scene.componentsOfType(type_);
    // Read after the list: asking for it may sort in a reordering, which counts as a change.
    const std::uint64_t generation = scene.generationOf(type_);
    const bool sameList = built_ && generation == generation_;
    if (sameList && scene.placementEpoch() == placement_) return;

    if (!sameList) {
        entries_.clear();
        entries_.reserve(live.size());
        for (Component* c : live) {
            entries_.push_back({c, c->gameObject().getComponent<EnemyScr>()});
            // Every move of the enemy or of a parent must make the positions stale. The whole
            // chain each time: an enemy moved under a new parent brings new parents along.
            for (GameObject* o = &c->gameObject(); o; o = o->parent())
                o->transform().watch();
        }
        generation_ = generation;
        built_ = true;
    }
    spots_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Vec3 p = entries_[i].addOn->transform().position();
        spots_[i] = {p.x, p.y};
    }
    // Taken after the positions: reading them changes nothing.
    placement_ = scene.placementEpoch();
}

} // namespace gh
