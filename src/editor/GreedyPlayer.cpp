/*
 * Plays one step of a battle by greedy choice. act() samples the enemies' roads with roads(),
 * scores free cells and built towers by the number of samples in range, and then makes at most one
 * purchase or upgrade. The samples are rebuilt on each call and only the scene pointer is kept in
 * between, so a caller repeats act() to spend further energy.
 */
#include "editor/GreedyPlayer.h"

#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "core/UnitTypes.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/Transform.h"
#include "towers/CellScr.h"
#include "towers/TowerScr.h"

#include <cmath>
#include <string>

namespace gh {

namespace {

Vec2 flat(const GameObject& o) {
    const Vec3 p = o.transform().position();
    return {p.x, p.y};
}

void sampleSegment(Vec2 a, Vec2 b, std::vector<Vec2>& out) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const int steps = std::max(1, static_cast<int>(length / GreedyPlayer::kSampleStep));
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({a.x + dx * t, a.y + dy * t});
    }
    out.push_back(b);
}

} // namespace

std::vector<Vec2> GreedyPlayer::roads() const {
    std::vector<Vec2> out;
    GameObject* spawnParent = scene_->findByPath("SpawnPointParent");
    if (!spawnParent) return out;
    for (size_t s = 0; s < spawnParent->childCount(); ++s) {
        const GameObject* spawn = spawnParent->child(s);
        if (!spawn || spawn->isDestroying() || spawn->name().empty()) continue;
        // A spawn point's name ends in its route's number, counted from 0.
        const char digit = spawn->name().back();
        // Only routes 0 to 2 are accepted; another last character skips the spawn point. A route
        // shared by two spawn points is sampled once for each, so its waypoints weigh double in
        // coverage().
        if (digit < '0' || digit > '2') continue;
        GameObject* route = scene_->findByPath(std::string("WayPoints") + digit);
        if (!route) continue;
        Vec2 from = flat(*spawn);
        for (size_t w = 0; w < route->childCount(); ++w) {
            const GameObject* point = route->child(w);
            if (!point || point->isDestroying()) continue;
            const Vec2 to = flat(*point);
            sampleSegment(from, to, out);
            from = to;
        }
    }
    return out;
}

// Compares squared distances, which needs no root; a sample exactly at the range counts as
// reached.
int GreedyPlayer::coverage(const CellScr& cell, float range, const std::vector<Vec2>& roads) {
    const Vec2 at = flat(cell.gameObject());
    int n = 0;
    for (Vec2 p : roads) {
        const float dx = p.x - at.x, dy = p.y - at.y;
        if (dx * dx + dy * dy <= range * range) ++n;
    }
    return n;
}

bool GreedyPlayer::act() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    auto* catalogue = scene_->findFirst<GameControllerScr>();
    if (!gm || !catalogue || gm->gameIsPaused) return false;
    const std::vector<Vec2> road = roads();
    if (road.empty()) return false;

    // The best purchase: the tower and free cell whose coverage weighs most, the price standing
    // in for the strength the player cannot see.
    CellScr* buyCell = nullptr;
    const Tower* buyTower = nullptr;
    int buyCover = 0;
    double buyWorth = 0;
    // The best upgrade: the tower that covers most.
    CellScr* upgradeCell = nullptr;
    int upgradeCover = 0;
    for (CellScr* cell : scene_->findAll<CellScr>()) {
        if (cell->isGround || cell->IsLevelEditor) continue;
        if (cell->hasTower()) {
            const TowerScr* tower = cell->SelfTower->getComponent<TowerScr>();
            // A tower at its last upgrade, or one whose half price exceeds the energy at hand, is
            // passed over.
            if (!tower || tower->upgradeCount == tower->endUpgradeCount || gm->GameMoney < tower->selfTower.Price / 2) continue;
            const int cover = coverage(*cell, tower->selfTower.range, road);
            if (cover > upgradeCover) {
                upgradeCover = cover;
                upgradeCell = cell;
            }
            continue;
        }
        for (const Tower& t : catalogue->AllTowers) {
            if (t.type == TowerType::MTF_UNIT) continue; // a squad for the droids; bought in the lobby
            const bool affordable = t.isVRK ? gm->vrk489Token >= t.vrkTokenPrice : gm->GameMoney >= t.Price && t.Price > 0;
            if (!affordable) continue;
            const int cover = coverage(*cell, t.range, road);
            // The factor puts token towers ahead of ordinary ones: 10 samples at a price of 300
            // weigh 3000, while a single sample covered by a token tower weighs 1000000.
            const double worth = static_cast<double>(cover) * (t.isVRK ? 1e6 : t.Price);
            if (cover > 0 && worth > buyWorth) {
                buyWorth = worth;
                buyCover = cover;
                buyCell = cell;
                // Points into the catalogue's own list, so AllTowers must not change before
                // BuildTower has used it.
                buyTower = &t;
            }
        }
    }
    // buyCover belongs to the purchase of highest worth, which need not be the widest coverage
    // found. On equal coverage the purchase wins over the upgrade.
    if (buyCell && buyCover >= upgradeCover) {
        // As the shop sells it.
        if (buyTower->isVRK)
            gm->vrk489Token -= buyTower->vrkTokenPrice;
        else
            gm->GameMoney -= buyTower->Price;
        buyCell->BuildTower(*buyTower);
        gm->UpdateText();
        return true;
    }
    if (upgradeCell) {
        upgradeCell->UpgradeTower();
        gm->UpdateText();
        return true;
    }
    return false;
}

} // namespace gh
