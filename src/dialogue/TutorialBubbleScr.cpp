/*
 * Keeps a tutorial bubble where it hides the least. start records the bubble's own edge and
 * margins; each frame update gathers the screen rectangles of open panels, the lit cell and the
 * road ahead, weighs four places with costAt, and moves the bubble through placeAt when another
 * place is better. A place is a number from 0 to 3: bit 0 means the opposite edge and bit 1 the
 * right side, so 0 is the home corner. A click on the bubble goes to the tutorial's Continue.
 */
#include "dialogue/TutorialBubbleScr.h"

#include "dialogue/TutorialManagerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace gh {

namespace {

constexpr int kPlaces = 4;
constexpr float kAreaTolerance = 1; // screen pixels squared: less is no difference
constexpr float kLongestRoad = 100; // world units: far more than a field's road; bounds a damaged setting

// Shared area of two rectangles. A 10 by 10 one at the origin and another at (8, 6) share 2 by 4,
// so 8. Both sides are tested because two negative ones would multiply to a positive area.
float overlap(const Rect& a, const Rect& b) {
    const float w = std::fmin(a.x + a.w, b.x + b.w) - std::fmax(a.x, b.x);
    const float h = std::fmin(a.y + a.h, b.y + b.h) - std::fmax(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

/// The laid-out screen rectangles of the open panels of type P.
template <class P> void collectOpen(Scene& scene, std::vector<Rect>& out) {
    for (P* panel : scene.findAll<P>()) {
        if (panel->gameObject().isDestroying()) continue;
        if (auto* rt = panel->gameObject().template getComponent<RectTransform>(); rt && rt->laidOut) out.push_back(rt->screenRect);
    }
}

/// The screen rectangle of a world box.
Rect onScreen(const Camera& camera, Vec2 lo, Vec2 hi) {
    // The two corners may project in either order; the minimum and the absolute differences keep
    // the width and height from going negative.
    const Vec3 a = camera.worldToScreen({lo.x, lo.y, 0});
    const Vec3 b = camera.worldToScreen({hi.x, hi.y, 0});
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

/// -1 when `a` covers less than `b`, 1 when more, 0 when alike: panels first, then the lit
/// cell, then the road.
template <class C> int compare(const C& a, const C& b) {
    // A later measure counts only when the earlier ones tie. Panel areas of 500 and 500.5 differ
    // by less than the tolerance, so the lit cell decides.
    if (std::fabs(a.panels - b.panels) > kAreaTolerance) return a.panels < b.panels ? -1 : 1;
    if (std::fabs(a.cell - b.cell) > kAreaTolerance) return a.cell < b.cell ? -1 : 1;
    if (a.road != b.road) return a.road < b.road ? -1 : 1;
    return 0;
}

} // namespace

void TutorialBubbleScr::start() {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt || rt->anchorMin.y != rt->anchorMax.y || (rt->anchorMin.y != 0 && rt->anchorMin.y != 1) || rt->anchorMin.x != 0 ||
        rt->anchorMax.x != 0) {
        log().error("TUTORIAL: " + logBracket() +
                    " the bubble is not anchored at the left of the top or bottom edge; it stays where it is");
        return;
    }
    // The check above leaves exactly 0 (bottom) or 1 (top), so 1 - _homeEdge is the opposite edge.
    // update does nothing while this is negative.
    _homeEdge = static_cast<int>(rt->anchorMin.y);
    // Kept without sign, since the direction inward depends on the edge and side of each place.
    _margin = {std::fabs(rt->anchoredPosition.x), std::fabs(rt->anchoredPosition.y)};
    _place = 0;
}

TutorialManagerScr* TutorialBubbleScr::tutorial() {
    if (!Tutorial)
        if (auto* first = scene().findFirst<TutorialManagerScr>(true)) Tutorial = first->gameObject().refTo(first);
    return Tutorial.get();
}

void TutorialBubbleScr::onPointerClick() {
    if (TutorialManagerScr* t = tutorial()) t->Continue();
}

// [SECTION] The places and what they would cover

Rect TutorialBubbleScr::rectAt(int place) const {
    // Works out where the bubble would be at a place without moving it; placeAt must follow the
    // same geometry or the costs describe the wrong spot.
    const auto* rt = gameObject().getComponent<RectTransform>();
    const GameObject* parent = gameObject().parent();
    const auto* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
    if (!prt || !prt->laidOut) return rt->screenRect;
    const Rect& p = prt->screenRect;
    // Screen pixels per canvas unit: a bubble 400 units wide that shows 800 pixels wide gives 2,
    // so a margin of 20 becomes 40 pixels.
    const float scale = rt->rect.w > 0 ? rt->screenRect.w / rt->rect.w : 1;
    Rect r = rt->screenRect;
    const int edge = (place & 1) ? 1 - _homeEdge : _homeEdge;
    r.y = edge == 1 ? p.y + p.h - _margin.y * scale - r.h : p.y + _margin.y * scale;
    float right = p.x + p.w;
    if (const auto* column = KeepLeftOf ? KeepLeftOf->getComponent<RectTransform>() : nullptr; column && column->laidOut)
        right = std::fmin(right, column->screenRect.x);
    r.x = (place & 2) ? right - _margin.x * scale - r.w : p.x + _margin.x * scale;
    return r;
}

TutorialBubbleScr::Cost TutorialBubbleScr::costAt(int place) const {
    const Rect at = rectAt(place);
    Cost c;
    for (const Rect& r : _panels)
        c.panels += overlap(r, at);
    for (const Rect& r : _cells)
        c.cell += overlap(r, at);
    // Counts the road squares touched, not their area, so compare can test this value without a
    // tolerance.
    for (const Rect& r : _road)
        c.road += overlap(r, at) > 0 ? 1 : 0;
    return c;
}

void TutorialBubbleScr::sampleRoad() {
    auto* spawner = scene().findFirst<EnemySpawnScr>(true);
    // The wave under way while its enemies are about, else the one counted down to.
    const int wave = !spawner ? -1 : spawner->EnemiesAlive > 0 ? spawner->waveIndex - 1 : spawner->waveIndex;
    // The points are rebuilt only when the wave number changes; a new RoadAhead or RoadWidth does
    // not resample them before that.
    if (wave == _roadWave) return;
    _roadWave = wave;
    _roadPoints.clear();
    if (!spawner || wave < 0 || wave >= static_cast<int>(spawner->waves.size())) return;
    const Wave& w = spawner->waves[static_cast<size_t>(wave)];
    const std::array<std::pair<const TemplateRef*, const Ref<GameObject>*>, 3> groups{
        {{&w.enemyFir, &w.startPosFir}, {&w.enemySec, &w.startPosSec}, {&w.enemyThird, &w.startPosThird}}};
    const std::array<int, 3> counts{w.countFirst, w.countSecond, w.countThird};
    // Half a road width apart, neighbouring squares on a straight leg overlap. The lower bound
    // keeps the step above zero, without which the sampling loop would not end.
    const float step = std::fmax(RoadWidth / 2, 0.05f);
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto& [enemy, start] = groups[g];
        const EnemyScr* walker = *enemy ? enemy->root->getComponent<EnemyScr>() : nullptr;
        if (counts[g] <= 0 || !walker || !*start) continue;
        // From the spawn point along the route's waypoints, as its enemies will walk.
        std::vector<Vec2> route{{(*start)->transform().position().x, (*start)->transform().position().y}};
        if (GameObject* points = scene().find("WayPoints" + std::to_string(walker->_wayType)))
            for (size_t i = 0; i < points->childCount(); ++i) {
                const Vec3 q = points->child(i)->transform().position();
                route.push_back({q.x, q.y});
            }
        float left = RoadAhead > 0 ? std::fmin(RoadAhead, kLongestRoad) : 0;
        _roadPoints.push_back(route.front());
        for (size_t i = 1; i < route.size() && left > 0; ++i) {
            // Each leg is measured from its own first waypoint. With a step of 0.5, a leg of 1.2
            // gives points at 0.5 and 1.0 and takes 1.0 from what is left; a leg of zero length
            // gives none, so the division below never meets zero.
            const Vec2 d = route[i] - route[i - 1];
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            for (float t = step; t <= length && left > 0; t += step, left -= step)
                _roadPoints.push_back(route[i - 1] + d * (t / length));
        }
    }
}

// [SECTION] Every frame

void TutorialBubbleScr::update() {
    const auto* rt = gameObject().getComponent<RectTransform>();
    // Before the first layout the screen rectangle means nothing, so no place can be weighed yet.
    if (_homeEdge < 0 || !rt || !rt->laidOut) return;
    _panels.clear();
    _cells.clear();
    _road.clear();
    collectOpen<ShopScr>(scene(), _panels);
    collectOpen<UpgradeOrDestroyTowerScr>(scene(), _panels);
    // Without a camera the cell and road lists stay empty and panels alone decide.
    if (const Camera* camera = engine().mainCamera()) {
        // The lit cell: the player is asked to tap it.
        const TutorialManagerScr* t = tutorial();
        // The cell counts only while it still wears the tutorial's colour.
        if (t && t->gameObject().activeInHierarchy() && t->cell && t->cell->BaseColor == t->TutorialCell)
            if (const auto* sprite = t->cell->gameObject().getComponent<SpriteRenderer>()) {
                const Bounds b = sprite->bounds();
                _cells.push_back(onScreen(*camera, b.min, b.max));
            }
        sampleRoad();
        const Vec2 half{RoadWidth / 2, RoadWidth / 2};
        for (Vec2 p : _roadPoints)
            _road.push_back(onScreen(*camera, p - half, p + half));
    }
    std::array<Cost, kPlaces> costs;
    for (int p = 0; p < kPlaces; ++p)
        costs[static_cast<size_t>(p)] = costAt(p);
    // The first place that covers least, unless the bubble's own covers as little.
    int best = _place;
    // Only a strictly lower cost replaces the current best, so the bubble does not hop between
    // places that are alike.
    for (int p = 0; p < kPlaces; ++p)
        if (compare(costs[static_cast<size_t>(p)], costs[static_cast<size_t>(best)]) < 0) best = p;
    // Taken again at a place at the right: the column's width follows the screen.
    if (best != _place || (_place & 2)) placeAt(best);
}

void TutorialBubbleScr::placeAt(int place) {
    auto* rt = gameObject().getComponent<RectTransform>();
    const GameObject* parent = gameObject().parent();
    const auto* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const auto edge = static_cast<float>((place & 1) ? 1 - _homeEdge : _homeEdge);
    Vec2 anchor{0, edge};
    Vec2 position{_margin.x, edge == 1 ? -_margin.y : _margin.y};
    if (place & 2) {
        anchor.x = 1;
        float inset = 0; // canvas units from the parent's right edge to the column
        // Pixels turned back into canvas units: a parent ending at 1920 and a column starting at
        // 1720, with a bubble of 400 units over 800 pixels, give 200 * 400 / 800 = 100. A column
        // beyond the parent's edge gives 0.
        if (const auto* column = KeepLeftOf ? KeepLeftOf->getComponent<RectTransform>() : nullptr;
            column && column->laidOut && prt && prt->laidOut && rt->rect.w > 0)
            inset = std::fmax(0.f, (prt->screenRect.x + prt->screenRect.w - column->screenRect.x) * rt->rect.w / rt->screenRect.w);
        position.x = -(_margin.x + inset);
    }
    // update calls this every frame for a place at the right, so shifts under half a unit are
    // ignored.
    if (place == _place && std::fabs(rt->anchoredPosition.x - position.x) < 0.5f) return;
    // Anchors and pivot share one corner, so the position is simply the gap between that corner of
    // the parent and the same corner of the bubble, negative from the right or top.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    _place = place;
}

// _homeEdge, _margin and _place are working state: start sets them from the bubble's anchoring
// when it accepts it.
void TutorialBubbleScr::describe(TypeBuilder<TutorialBubbleScr>& t) {
    t.field("Tutorial", &TutorialBubbleScr::Tutorial)
        .field("KeepLeftOf", &TutorialBubbleScr::KeepLeftOf)
        .field("RoadAhead", &TutorialBubbleScr::RoadAhead)
        .field("RoadWidth", &TutorialBubbleScr::RoadWidth)
        .field("_homeEdge", &TutorialBubbleScr::_homeEdge)
        .field("_margin", &TutorialBubbleScr::_margin)
        .field("_place", &TutorialBubbleScr::_place);
}

} // namespace gh
