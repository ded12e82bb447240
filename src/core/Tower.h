#pragma once
// Catalogue record of a tower. Users copy it and never write back.

#include "runtime/Describe.h"
#include "runtime/Resources.h"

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

    static void describe(RecordBuilder<Tower>& r);
};

} // namespace gh
