#pragma once
// The enemies that carry one add-on (HumanoidComp or BugComp), in scene order, each with its
// enemy component looked up once and its position in the plane. Every tower's target search
// reads the same roster, so the lookups and the world positions, which are worked out through
// each enemy's chain of parents, are shared by every search between two moves.
//
// The roster is built again when the scene's list of that add-on changes (an enemy came or
// went, the scene was reordered: Scene::generationOf) and its positions are read again when
// an enemy or one of its parents moved (Scene::placementEpoch: the roster watches them).

#include "platform/Math.h"

#include <cstdint>
#include <typeindex>
#include <vector>

namespace gh {

class Component;
class EnemyScr;
class Scene;

class TargetRoster {
public:
    struct Entry {
        Component* addOn;
        EnemyScr* enemy; // null when the add-on's object has no enemy component (yet)
    };
    /// An enemy's world position in the plane.
    struct Spot {
        float x, y;
    };

    explicit TargetRoster(std::type_index addOnType) : type_(addOnType) {}

    /// Brings the roster up to date with the scene; entries() and spots() then hold the
    /// scene's current add-ons and their positions, index for index.
    void refresh(Scene& scene);
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] const std::vector<Spot>& spots() const { return spots_; }

private:
    std::type_index type_;
    std::uint64_t generation_ = 0;
    std::uint64_t placement_ = 0;
    bool built_ = false;
    std::vector<Entry> entries_;
    std::vector<Spot> spots_;
};

} // namespace gh
