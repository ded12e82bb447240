#include "towers/TargetRoster.h"

#include "enemies/EnemyScr.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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
            // Every move of the enemy or of a parent must make the positions stale (its own
            // turns need not). The whole chain each time: an enemy moved under a new parent
            // brings new parents along.
            c->gameObject().transform().watch(Transform::Watcher::OwnPosition);
            for (GameObject* o = c->gameObject().parent(); o; o = o->parent())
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
    grid_ = Grid::None;
    searches_ = 0;
}

bool TargetRoster::buildGrid() {
    grid_ = Grid::Unfit;
    const size_t n = spots_.size();
    if (n < kGridMinEntries || n > UINT32_MAX) return false;
    // The cell of each entry; far or broken positions stay loose, and every search looks at
    // them.
    constexpr int kLoose = INT_MIN;
    cellX_.resize(n);
    cellY_.resize(n);
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (size_t i = 0; i < n; ++i) {
        const Spot p = spots_[i];
        if (!(std::fabs(p.x) <= kGridLimit && std::fabs(p.y) <= kGridLimit)) {
            cellX_[i] = kLoose;
            continue;
        }
        const int x = cellX_[i] = floorToInt(p.x), y = cellY_[i] = floorToInt(p.y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX < minX) return false;
    const long long w = static_cast<long long>(maxX) - minX + 1, h = static_cast<long long>(maxY) - minY + 1;
    // A field far larger than the entries can fill costs more to walk than the roster.
    if (w * h > static_cast<long long>(8 * n + 256)) return false;
    cellX0_ = minX;
    cellY0_ = minY;
    cellsW_ = static_cast<int>(w);
    cellsH_ = static_cast<int>(h);

    // A counting sort by cell, stable, so that each cell lists its entries upwards.
    cellStart_.assign(static_cast<size_t>(w * h) + 1, 0);
    loose_.clear();
    for (size_t i = 0; i < n; ++i) {
        if (cellX_[i] == kLoose) {
            loose_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        cellX_[i] = (cellY_[i] - minY) * cellsW_ + (cellX_[i] - minX); // from here on: the cell
        ++cellStart_[static_cast<size_t>(cellX_[i]) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(n - loose_.size());
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        if (cellX_[i] != kLoose) cellItems_[fill_[static_cast<size_t>(cellX_[i])]++] = static_cast<std::uint32_t>(i);
    grid_ = Grid::Built;
    return true;
}

} // namespace gh
