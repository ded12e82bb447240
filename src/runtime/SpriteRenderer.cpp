/*
 * Works out the world rectangle a sprite covers from its size, its pivot and its object's scale.
 */
#include "runtime/SpriteRenderer.h"

#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

#include <cmath>

namespace gh {

Bounds SpriteRenderer::bounds() const {
    Vec3 p = transform().position();
    if (!sprite) return {{p.x, p.y}, {p.x, p.y}};
    Vec3 s = transform().lossyScale();
    // A negative scale mirrors the sprite, so its sign is dropped to keep min below max.
    float w = sprite->width() * std::fabs(s.x), h = sprite->height() * std::fabs(s.y);
    // The pivot is a fraction of the size: width 4 at x 10 with pivot 0.5 spans 8 to 12.
    Vec2 min{p.x - w * sprite->pivot.x, p.y - h * sprite->pivot.y};
    return {min, {min.x + w, min.y + h}};
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX);
}

} // namespace gh
