#pragma once
// Catalogue record of a projectile.

#include "runtime/Resources.h"
#include "runtime/TypeRegistry.h"

namespace gh {

struct TowerProjectile {
    float speed = 0;  // world units per second
    float damage = 0; // one hit before any upgrade
    SpriteRef sprite;

    static void describe(RecordBuilder<TowerProjectile>& r) {
        r.field("speed", &TowerProjectile::speed).field("damage", &TowerProjectile::damage).field("sprite", &TowerProjectile::sprite);
    }
};

} // namespace gh
