#pragma once
// Catalogue record of an enemy. Each enemy holds its own copy; its Health is the enemy's health.

#include "runtime/Resources.h"
#include "runtime/TypeRegistry.h"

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

    static void describe(RecordBuilder<Enemy>& r) {
        r.field("type", &Enemy::type)
            .field("Health", &Enemy::Health)
            .field("MaxHealth", &Enemy::MaxHealth)
            .field("Speed", &Enemy::Speed)
            .field("startSpeed", &Enemy::startSpeed)
            .field("spr", &Enemy::spr)
            .field("bounty", &Enemy::bounty)
            .field("isVRKbug", &Enemy::isVRKbug)
            .field("whichTag", &Enemy::whichTag)
            .field("animString", &Enemy::animString);
    }
};

} // namespace gh
