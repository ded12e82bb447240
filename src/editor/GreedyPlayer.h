#pragma once
// A built-in player for checking levels: it knows nothing of the level beforehand and looks
// at the battle as a player does. Whenever it has the energy it buys a tower, or upgrades one,
// where the tower covers most of the enemies' roads: the roads are the routes from each spawn
// point through its route's waypoints, and a cell's worth is how much of them lies in range.

#include "runtime/Math.h"

#include <vector>

namespace gh {

class CellScr;
class Scene;
struct Tower;

class GreedyPlayer {
public:
    /// Route points are sampled this far apart, in world units.
    static constexpr float kSampleStep = 0.2f;

    explicit GreedyPlayer(Scene& scene) : scene_(&scene) {}

    /// One decision: buys or upgrades once when it can. True when it did something.
    bool act();

    /// The sampled roads (read anew on each act: the board is the battle's).
    [[nodiscard]] std::vector<Vec2> roads() const;
    /// How many road samples a tower of this range on this cell would reach.
    [[nodiscard]] static int coverage(const CellScr& cell, float range, const std::vector<Vec2>& roads);

private:
    Scene* scene_;
};

} // namespace gh
