#pragma once
// The enemies that carry one add-on (HumanoidComp or BugComp), in scene order, each with its
// enemy component looked up once. Every tower's target search walks the same roster, so the
// lookups are shared; the roster is rebuilt whenever the scene's list of that add-on differs
// from the one it was built from, so a search sees exactly the enemies the scene lists.

#include "platform/Ref.h"

#include <typeindex>
#include <vector>

namespace gh {

class Component;
class EnemyScr;
class GameControllerScr;
class Scene;

class TargetRoster {
public:
    struct Entry {
        Component* addOn;
        EnemyScr* enemy; // null when the add-on's object has no enemy component (yet)
        // Held so that a new enemy whose add-on happens to reuse a removed one's memory, at
        // the same place in the list, is still told apart: this reference goes none instead.
        Ref<GameObject> object;
    };

    explicit TargetRoster(std::type_index addOnType) : type_(addOnType) {}

    /// The roster of the scene's current add-ons. `anchor` ties the roster to one scene: a
    /// reference to a removed object never matches, so a roster of an unloaded scene is never
    /// taken for a new one that happens to reuse its memory.
    const std::vector<Entry>& current(Scene& scene, const Ref<GameControllerScr>& anchor);

private:
    [[nodiscard]] bool everyObjectStillThere() const;

    std::type_index type_;
    Ref<GameControllerScr> anchor_;
    std::vector<Component*> built_; // the scene's list this roster was built from
    std::vector<Entry> entries_;
};

} // namespace gh
