#pragma once
// The enemies that carry one add-on (HumanoidComp or BugComp), in scene order, each with its
// enemy component looked up once and its position in the plane. Every tower's target search
// reads the same roster, so the lookups and the world positions, which are worked out through
// each enemy's chain of parents, are shared by every search between two moves.
//
// The roster is built again when the scene's list of that add-on changes (an enemy came or
// went, the scene was reordered: Scene::generationOf) and its positions are read again when
// an enemy or one of its parents moved (Scene::placementEpoch: the roster watches them).
//
// Searches: the first search after the positions were read walks the whole roster; from the
// second on, while the positions stay, a grid of one-unit cells sorts the entries by place, so
// that a search looks only at the cells around its tower (many towers searching in the same
// frame, as the towers built at the start of a battle do).

#include "runtime/Math.h"

#include <algorithm>
#include <cmath>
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

    /// The highest index i whose position is within `range` of (x, y) along each axis, as
    /// floats (neither `std::fabs(spot.x - x)` nor the same for y is over `range`) and for which
    /// `passes(i)` holds, or -1: what a walk from the end of the roster finds first. `passes`
    /// must change nothing.
    template <class Passes> [[nodiscard]] long lastWithin(float x, float y, float range, Passes passes);

private:
    /// Positions up to this far out go into the grid, and searches from up to this far use
    /// it: the difference of two such coordinates, as a float, is off by at most 1/128.
    static constexpr float kGridLimit = 65536.f;
    /// A search looks at the cells within its range plus this slack, which covers that
    /// rounding of `spot.x - x`.
    static constexpr double kSlack = 1.0 / 16;
    /// Below this many entries a walk of the whole roster is as fast as the grid.
    static constexpr size_t kGridMinEntries = 32;

    /// The whole number at or below v, for |v| well within the range of int (std::floor is a
    /// call into the maths library here).
    static int floorToInt(double v) {
        const int t = static_cast<int>(v);
        return static_cast<double>(t) > v ? t - 1 : t;
    }
    /// Sorts the entries into cells; false when the grid does not pay (few entries, a field
    /// far larger than the entries can fill).
    bool buildGrid();
    /// Not over `range` from (x, y) along either axis, as floats (a NaN difference is not over).
    static bool inSquare(Spot p, float x, float y, float range) { return !(std::fabs(p.x - x) > range || std::fabs(p.y - y) > range); }
    template <class Passes>
    long lastOf(const std::uint32_t* from, const std::uint32_t* to, long best, float x, float y, float range, Passes& passes) const {
        // Indexes run upwards within a list: the first that passes from the end is its best.
        // (An empty list may be two null pointers: nothing is stepped back from them.)
        for (const std::uint32_t* k = to; k != from;) {
            const long i = static_cast<long>(*--k);
            if (i <= best) break;
            if (inSquare(spots_[static_cast<size_t>(i)], x, y, range) && passes(static_cast<size_t>(i))) return i;
        }
        return best;
    }

    std::type_index type_;
    std::uint64_t generation_ = 0;
    std::uint64_t placement_ = 0;
    bool built_ = false;
    std::vector<Entry> entries_;
    std::vector<Spot> spots_;

    // The grid, for the positions of the last refresh.
    enum class Grid : std::uint8_t { None, Built, Unfit };
    Grid grid_ = Grid::None;
    int searches_ = 0;            // searches since the positions were read
    int cellX0_ = 0, cellY0_ = 0; // the first cell's coordinates
    int cellsW_ = 0, cellsH_ = 0;
    std::vector<std::uint32_t> cellStart_; // per cell, where its entries begin in cellItems_ (one more at the end)
    std::vector<std::uint32_t> cellItems_; // entry indexes, cell by cell, upwards within a cell
    std::vector<std::uint32_t> loose_;     // entries outside the grid (far away, not a number), upwards
    std::vector<int> cellX_, cellY_;       // building only: per entry, its cell's coordinates
    std::vector<std::uint32_t> fill_;      // building only: per cell, where its next entry goes
};

template <class Passes> long TargetRoster::lastWithin(float x, float y, float range, Passes passes) {
    const bool gridSearch = searches_++ > 0 && grid_ != Grid::Unfit && std::fabs(x) <= kGridLimit && std::fabs(y) <= kGridLimit &&
                            range >= 0 && range <= kGridLimit && (grid_ == Grid::Built || buildGrid());
    if (!gridSearch) {
        for (size_t i = spots_.size(); i-- > 0;)
            if (inSquare(spots_[i], x, y, range) && passes(i)) return static_cast<long>(i);
        return -1;
    }
    // Every entry within the square lies within range + slack of (x, y) along each axis.
    const double r = static_cast<double>(range) + kSlack;
    const int x0 = std::max(floorToInt(x - r) - cellX0_, 0), x1 = std::min(floorToInt(x + r) - cellX0_, cellsW_ - 1);
    const int y0 = std::max(floorToInt(y - r) - cellY0_, 0), y1 = std::min(floorToInt(y + r) - cellY0_, cellsH_ - 1);
    long best = -1;
    const std::uint32_t* items = cellItems_.data();
    for (int cy = y0; cy <= y1; ++cy) {
        const std::uint32_t* row = cellStart_.data() + static_cast<size_t>(cy) * static_cast<size_t>(cellsW_);
        for (int cx = x0; cx <= x1; ++cx)
            best = lastOf(items + row[cx], items + row[cx + 1], best, x, y, range, passes);
    }
    return lastOf(loose_.data(), loose_.data() + loose_.size(), best, x, y, range, passes);
}

} // namespace gh
