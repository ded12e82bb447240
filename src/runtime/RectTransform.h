#pragma once
// Rectangle of a UI element inside its parent: anchors, pivot, offset and size in canvas
// units (the canvas's reference resolution). The layout pass writes the computed rectangles.

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace gh {

template <class T> class TypeBuilder;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // bottom-left corner and size
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    [[nodiscard]] Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0}; // pivot offset from the anchor point, canvas units
    Vec2 sizeDelta{100, 100};    // size beyond the anchors' span, canvas units

    /// The rectangle inside a parent rectangle (canvas units).
    [[nodiscard]] Rect resolve(const Rect& parent) const;

    // Written by the layout pass.
    Rect rect;       // canvas units
    Rect screenRect; // screen pixels, origin bottom-left
    bool laidOut = false;
    /// Set by a layout group: the rectangle it gives this child (canvas units).
    bool placedByLayout = false;
    Rect layoutRect;

    static void describe(TypeBuilder<RectTransform>& t);
};

} // namespace gh
