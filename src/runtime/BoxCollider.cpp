/*
 * Works out the box that pointer hits are tested against. worldBounds() picks the source, an
 * explicit size or the object's sprite, and repeats the work only when the transform's stamp, the
 * sprite or a setting has changed.
 */
#include "runtime/BoxCollider.h"

#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

#include <cmath>

namespace gh {

Bounds BoxCollider::worldBounds() const {
    // One nonzero axis is enough to select the explicit size.
    const bool sized = size.x != 0 || size.y != 0;
    if (!sized && !sprite_) sprite_ = gameObject().getComponent<SpriteRenderer>();
    const bool bySprite = !sized && sprite_;
    const Sprite* picture = bySprite ? sprite_->sprite.get() : nullptr;
    const std::uint64_t stamp = transform().stamp();
    if (memo_.stamp == stamp && memo_.bySprite == bySprite && memo_.picture.get() == picture && memo_.size == size &&
        memo_.offset == offset)
        return memo_.bounds;
    memo_ = {stamp, bySprite ? sprite_->sprite : SpriteRef{}, bySprite, size, offset, bySprite ? sprite_->bounds() : ownBounds()};
    return memo_.bounds;
}

Bounds BoxCollider::ownBounds() const {
    Vec3 p = transform().position();
    Vec3 s = transform().lossyScale();
    // Size takes the scale's magnitude while the offset keeps its sign: at x = 0 with size 2,
    // offset 1 and scale -3, the box spans -6 to 0.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    Vec2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
    return {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}};
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size).field("offset", &BoxCollider::offset); }

} // namespace gh
