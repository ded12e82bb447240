#pragma once
// Catalogue record of a projectile.

#include "runtime/Describe.h"
#include "runtime/Resources.h"

namespace gh {

struct TowerProjectile {
    float speed = 0;  // world units per second
    float damage = 0; // one hit before any upgrade
    SpriteRef sprite;

    static void describe(RecordBuilder<TowerProjectile>& r);
};

} // namespace gh
