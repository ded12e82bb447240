#pragma once
// Draws a sprite at its object's placement: colour tint, sorting order, world bounds.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Resources.h"

namespace gh {

template <class T> class TypeBuilder;

struct Bounds {
    Vec2 min, max;
    [[nodiscard]] Vec2 size() const { return max - min; }
    [[nodiscard]] Vec2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool flipX = false;

    /// World-space extent of the drawn sprite (zero size without a sprite).
    [[nodiscard]] Bounds bounds() const;
    static void describe(TypeBuilder<SpriteRenderer>& t);
};

} // namespace gh
