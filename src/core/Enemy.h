#pragma once
// Catalogue record of an enemy. Each enemy holds its own copy; its Health is the enemy's health.

#include "runtime/Describe.h"
#include "runtime/Resources.h"

#include <string>

namespace gh {

struct Enemy {
    int type = 0; // EnemyType
    float Health = 0;
    float MaxHealth = 0;
    float Speed = 0;      // equal to startSpeed in the catalogue
    float startSpeed = 0; // world units per second
    SpriteRef spr;        // still picture when the enemy has no animation
    int bounty = 0;       // energy paid on a kill
    bool isVRKbug = false;
    std::string whichTag;   // "Enemy" or "BugEnemy"
    std::string animString; // animation trigger fired at start; empty for a still sprite

    static void describe(RecordBuilder<Enemy>& r);
};

} // namespace gh
