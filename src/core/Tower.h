#pragma once
// Catalogue record of a tower. Users copy it and never write back.

#include "runtime/Resources.h"
#include "runtime/TypeRegistry.h"

#include <string>

namespace gh {

struct Tower {
    std::string Name;
    std::string paramNameDmg;   // preference key of the lobby damage upgrade
    std::string paramNameRange; // preference key of the lobby range upgrade
    int type = 0;               // TowerType; also the index of its projectile record
    int Price = 0;              // energy
    float range = 0;            // world units, in the plane
    float cooldown = 0;         // seconds between shots
    float currcooldown = 0;     // seconds left until the next shot
    SpriteRef spr;
    int vrkTokenPrice = 0; // tokens, for a tower bought with tokens
    bool isVRK = false;    // bought and refunded with tokens
    std::string whichTag;
    bool needToRotate = false;
    AudioClipRef fireSound;

    static void describe(RecordBuilder<Tower>& r) {
        r.field("Name", &Tower::Name)
            .field("paramNameDmg", &Tower::paramNameDmg)
            .field("paramNameRange", &Tower::paramNameRange)
            .field("type", &Tower::type)
            .field("Price", &Tower::Price)
            .field("range", &Tower::range)
            .field("cooldown", &Tower::cooldown)
            .field("currcooldown", &Tower::currcooldown)
            .field("spr", &Tower::spr)
            .field("vrkTokenPrice", &Tower::vrkTokenPrice)
            .field("isVRK", &Tower::isVRK)
            .field("whichTag", &Tower::whichTag)
            .field("needToRotate", &Tower::needToRotate)
            .field("fireSound", &Tower::fireSound);
    }
};

} // namespace gh
