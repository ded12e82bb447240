/*
 * Works out a collider's upright box in world space, from its own size and offset or, when both
 * sizes are zero, from the object's sprite.
 */
#include "platform/BoxCollider.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

#include <cmath>

namespace gh {

Bounds BoxCollider::worldBounds() const {
    if (size.x == 0 && size.y == 0) {
        if (!sprite_) sprite_ = gameObject().getComponent<SpriteRenderer>();
        if (sprite_) return sprite_->bounds();
    }
    Vec3 p = transform().position();
    Vec3 s = transform().lossyScale();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // The offset keeps the scale's sign, so it mirrors with the object: scale -2, offset 1 and
    // size 3 give a box 6 wide, centred 2 to the left.
    Vec2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
    return {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}};
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size).field("offset", &BoxCollider::offset); }

} // namespace gh
