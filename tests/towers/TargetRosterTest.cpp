// The target roster's search: whether it walks the whole roster or looks only at the cells
// around the tower, it finds what a walk from the end of the roster finds first.

#include "support/HeadlessFixture.h"

#include "enemies/HumanoidComp.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "towers/TargetRoster.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace gh::test {
namespace {

class TargetRosterTest : public HeadlessFixture {};

/// What a walk from the end finds: the highest index within the square that passes.
template <class Passes> long walkFromTheEnd(const std::vector<TargetRoster::Spot>& spots, float x, float y, float range, Passes passes) {
    for (size_t i = spots.size(); i-- > 0;)
        if (!(std::fabs(spots[i].x - x) > range || std::fabs(spots[i].y - y) > range) && passes(i)) return static_cast<long>(i);
    return -1;
}

TEST_F(TargetRosterTest, EverySearchFindsWhatAWalkFromTheEndFinds) {
    // Enemies on cell edges and just beside them, scattered, far away and broken; searches from
    // the same kinds of places, with reaches that end exactly on an enemy.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::mt19937 rng(16);
    std::uniform_real_distribution<float> field(-6, 22);
    std::uniform_int_distribution<int> whole(-6, 22);
    const auto place = [&](int k) -> Vec3 {
        switch (k % 8) {
        case 0:
            return {static_cast<float>(whole(rng)), static_cast<float>(whole(rng)), 0};
        case 1:
            return {std::nextafter(static_cast<float>(whole(rng)), -inf), field(rng), 0};
        case 2:
            return {field(rng), std::nextafter(static_cast<float>(whole(rng)), inf), 0};
        case 3:
            return {k % 16 == 3 ? nan : 1e9f, field(rng), 0};
        case 4:
            return {field(rng), k % 16 == 4 ? -inf : 70000.f, 0};
        default:
            return {field(rng), field(rng), 0};
        }
    };
    std::vector<GameObject*> enemies;
    for (int k = 0; k < 120; ++k) {
        GameObject& o = scene().createObject("Enemy" + std::to_string(k));
        o.addComponent<HumanoidComp>();
        o.transform().setPosition(place(k));
        enemies.push_back(&o);
    }
    TargetRoster roster(typeid(HumanoidComp));
    const std::vector<float> reaches{0, 0.5f, 1, 2.25f, 3.5f, 40, -1, nan, inf, 1e6f};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        roster.refresh(scene());
        const std::vector<TargetRoster::Spot> spots = roster.spots();
        ASSERT_EQ(spots.size(), enemies.size());
        for (int q = 0; q < 300; ++q) {
            // Every third search from an enemy's own place, at a reach that ends on another.
            Vec3 from = q % 3 == 0 ? enemies[static_cast<size_t>(q) % enemies.size()]->transform().position() : place(q / 3);
            float range = reaches[static_cast<size_t>(q) % reaches.size()];
            if (q % 7 == 0) {
                const Vec3 other = enemies[static_cast<size_t>(q * 5) % enemies.size()]->transform().position();
                range = std::max(std::fabs(other.x - from.x), std::fabs(other.y - from.y));
            }
            const auto passes = [q](size_t i) { return q % 2 == 0 || i % 3 != 0; };
            ASSERT_EQ(roster.lastWithin(from.x, from.y, range, passes), walkFromTheEnd(spots, from.x, from.y, range, passes))
                << "search " << q << " from " << from.x << ", " << from.y << " reach " << range;
        }
        // The enemies move on; the next round reads their new places.
        for (size_t k = 0; k < enemies.size(); k += 2)
            enemies[k]->transform().setPosition(place(static_cast<int>(k) + round));
    }
}

} // namespace
} // namespace gh::test
