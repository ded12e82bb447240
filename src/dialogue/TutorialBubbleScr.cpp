/*
 * Chooses a screen edge for the bubble on every update by comparing screen rectangles. Start
 * records the home edge and margin, and until that succeeds update does nothing. Update then asks
 * whether open panels or the lit cell would cover the bubble at home and at the opposite edge,
 * working out the place where it does not stand by mirroring. The anchors change only when the
 * answer differs from the current place.
 */
#include "dialogue/TutorialBubbleScr.h"

#include "dialogue/TutorialManagerScr.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <cmath>
#include <vector>

namespace gh {

namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to 10
// and one from x 10 to 20 are apart.
bool overlaps(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

/// The laid-out screen rectangles of the open panels of type P.
template <class P> void collectOpen(Scene& scene, std::vector<Rect>& out) {
    for (P* panel : scene.findAll<P>()) {
        if (panel->gameObject().isDestroying()) continue;
        if (auto* rt = panel->gameObject().template getComponent<RectTransform>(); rt && rt->laidOut) out.push_back(rt->screenRect);
    }
}

/// The screen rectangle of the build cell a tutorial has lit up, if one is lit now: the player
/// is asked to tap it, so the bubble keeps off it as it keeps off an open panel.
void collectLitCell(Engine& engine, Scene& scene, std::vector<Rect>& out) {
    const Camera* camera = engine.mainCamera();
    if (!camera) return;
    for (TutorialManagerScr* tutorial : scene.findAll<TutorialManagerScr>()) {
        // An inactive tutorial is passed over even if its cell still has the highlight colour, as
        // it may after a skip.
        if (!tutorial->gameObject().activeInHierarchy() || !tutorial->cell) continue;
        const CellScr& cell = *tutorial->cell;
        // The stored base colour is the only sign that the cell is lit, so it must equal
        // TutorialCell exactly, as paintCell sets it.
        if (cell.BaseColor != tutorial->TutorialCell) continue;
        const auto* sprite = cell.gameObject().getComponent<SpriteRenderer>();
        if (!sprite) continue;
        const Bounds b = sprite->bounds();
        const Vec3 lo = camera->worldToScreen({b.min.x, b.min.y, 0});
        const Vec3 hi = camera->worldToScreen({b.max.x, b.max.y, 0});
        // Minimum and absolute difference give a proper rectangle whichever way the screen axis
        // runs: y values 300 and 200 become y 200 with height 100.
        out.push_back({std::fmin(lo.x, hi.x), std::fmin(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)});
    }
}

} // namespace

void TutorialBubbleScr::start() {
    auto* rt = gameObject().getComponent<RectTransform>();
    // Both vertical anchors must be the same edge, 0 or 1. Otherwise _homeEdge stays -1, which
    // switches update off.
    if (!rt || rt->anchorMin.y != rt->anchorMax.y || (rt->anchorMin.y != 0 && rt->anchorMin.y != 1)) {
        log().error("TUTORIAL: " + logBracket() + " the bubble is not anchored to the top or bottom edge; it stays where it is");
        return;
    }
    _homeEdge = static_cast<int>(rt->anchorMin.y);
    _margin = std::fabs(rt->anchoredPosition.y);
}

Rect TutorialBubbleScr::rectAt(int edge) const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    Rect r = rt->screenRect;
    const int at = _moved ? 1 - _homeEdge : _homeEdge;
    if (edge == at) return r;
    // Mirrored top to bottom within the parent's rectangle.
    const GameObject* parent = gameObject().parent();
    const auto* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
    // Without a laid-out parent both edges give the same rectangle, so update finds no better
    // place and keeps the bubble at home.
    if (!prt || !prt->laidOut) return r;
    const Rect& p = prt->screenRect;
    // Keeps the gap but measures it from the other side: in a parent at y 0 with height 1000, a
    // bubble at y 50 with height 200 goes to 750, again 50 from the edge.
    r.y = p.y + p.h - (r.y - p.y) - r.h;
    return r;
}

bool TutorialBubbleScr::coveredAt(int edge) const {
    std::vector<Rect> panels;
    collectOpen<ShopScr>(scene(), panels);
    collectOpen<UpgradeOrDestroyTowerScr>(scene(), panels);
    collectLitCell(engine(), scene(), panels);
    const Rect bubble = rectAt(edge);
    for (const Rect& p : panels)
        if (overlaps(p, bubble)) return true;
    return false;
}

void TutorialBubbleScr::update() {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (_homeEdge < 0 || !rt || !rt->laidOut) return;
    // Home unless something covers it there and nothing covers the other edge.
    const bool away = coveredAt(_homeEdge) && !coveredAt(1 - _homeEdge);
    // Covered at both edges also means home, so the bubble does not flip back and forth between
    // two bad places.
    if (away != _moved) placeAt(away ? 1 - _homeEdge : _homeEdge);
}

void TutorialBubbleScr::placeAt(int edge) {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    const auto e = static_cast<float>(edge);
    // The pivot moves with the anchors so that the margin is measured from the bubble's own outer
    // side.
    rt->anchorMin.y = rt->anchorMax.y = rt->pivot.y = e;
    // The offset points into the screen: a margin of 40 becomes -40 at the top and 40 at the
    // bottom.
    rt->anchoredPosition.y = edge == 1 ? -_margin : _margin;
    _moved = edge != _homeEdge;
}

void TutorialBubbleScr::describe(TypeBuilder<TutorialBubbleScr>& t) {
    t.field("_homeEdge", &TutorialBubbleScr::_homeEdge)
        .field("_margin", &TutorialBubbleScr::_margin)
        .field("_moved", &TutorialBubbleScr::_moved);
}

} // namespace gh
