#include "editor/KeepClearScr.h"

#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Transform.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

/// The screen rectangles of what the panel shows: every active part of it that draws a
/// picture (its own rectangle is only a frame, and a part may reach beyond its parent's).
void shownParts(const GameObject& o, std::vector<Rect>& parts) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        const GameObject* c = o.child(i);
        if (!c->activeSelf()) continue;
        if (const auto* rt = c->getComponent<RectTransform>(); rt && rt->laidOut && c->getComponent<Image>())
            parts.push_back(rt->screenRect);
        shownParts(*c, parts);
    }
}

int covered(const std::vector<Rect>& parts, float shift, const std::vector<Vec2>& points, float margin) {
    int n = 0;
    for (Vec2 p : points)
        for (const Rect& r : parts)
            if (p.x >= r.x - margin && p.x <= r.x + r.w + margin && p.y >= r.y + shift - margin && p.y <= r.y + shift + r.h + margin) {
                ++n;
                break;
            }
    return n;
}

} // namespace

void KeepClearScr::update() {
    auto* rt = gameObject().getComponent<RectTransform>();
    const GameObject* parent = gameObject().parent();
    const auto* parentRt = parent ? parent->getComponent<RectTransform>() : nullptr;
    const GameObject* watched = Watched.get();
    const Camera* camera = engine().mainCamera();
    if (!rt || !rt->laidOut || !parentRt || !parentRt->laidOut || !watched || !camera || rt->rect.w <= 0) return;
    std::vector<Rect> parts;
    shownParts(gameObject(), parts);
    if (parts.empty()) return;
    const float scale = rt->screenRect.w / rt->rect.w;
    // At the bottom the lowest shown part, not the panel's frame, stands on BottomPosition.
    float gap = parts.front().y - rt->screenRect.y;
    for (const Rect& r : parts)
        gap = std::min(gap, r.y - rt->screenRect.y);
    const Vec2 bottomAt{BottomPosition.x, BottomPosition.y - gap / scale};

    std::vector<Vec2> points;
    for (size_t i = 0; i < watched->childCount(); ++i)
        if (const GameObject* w = watched->child(i); !w->isDestroying()) {
            const Vec3 s = camera->worldToScreen(w->transform().position());
            points.push_back({s.x, s.y});
        }
    bool bottom = false;
    if (!points.empty()) {
        // Where the panel's rectangle stands at the other edge: the same size, against that edge.
        const Rect& p = parentRt->screenRect;
        const float otherY = _atBottom ? p.y + p.h - rt->screenRect.h + TopPosition.y * scale : p.y + bottomAt.y * scale;
        const int here = covered(parts, 0, points, Margin * scale);
        const int there = covered(parts, otherY - rt->screenRect.y, points, Margin * scale);
        // The top is the panel's place; the bottom only while it covers less there.
        bottom = _atBottom ? here < there || (here == there && here > 0) : there < here;
    }
    if (bottom != _atBottom || (bottom && std::abs(rt->anchoredPosition.y - bottomAt.y) > 0.5f)) place(bottom, bottomAt);
}

void KeepClearScr::place(bool bottom, Vec2 bottomAt) {
    auto* rt = gameObject().getComponent<RectTransform>();
    _atBottom = bottom;
    const float edge = bottom ? 0.f : 1.f;
    rt->anchorMin.y = rt->anchorMax.y = rt->pivot.y = edge;
    rt->anchoredPosition = bottom ? bottomAt : TopPosition;
}

void KeepClearScr::describe(TypeBuilder<KeepClearScr>& t) {
    t.field("Watched", &KeepClearScr::Watched)
        .field("TopPosition", &KeepClearScr::TopPosition)
        .field("BottomPosition", &KeepClearScr::BottomPosition)
        .field("Margin", &KeepClearScr::Margin)
        .field("_atBottom", &KeepClearScr::_atBottom);
}

} // namespace gh
