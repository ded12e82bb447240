// The field lists of the unit catalogue's records (assets/Resources/Catalogue.json reads
// through them).

#include "core/Enemy.h"
#include "core/Tower.h"
#include "core/TowerProjectile.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// The quoted names are the keys of a tower entry in the catalogue file, separate from the C++
// member names: renaming a member is free, renaming a key needs the file changed with it.
void Tower::describe(RecordBuilder<Tower>& r) {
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

// A tower's type is also the index of its projectile record, so the order of the file's projectile
// list must follow TowerType.
void TowerProjectile::describe(RecordBuilder<TowerProjectile>& r) {
    r.field("speed", &TowerProjectile::speed).field("damage", &TowerProjectile::damage).field("sprite", &TowerProjectile::sprite);
}

// MaxHealth and startSpeed can be read here, but GameControllerScr::Fill then overwrites them with
// Health and Speed, so values given for them in the catalogue have no effect.
void Enemy::describe(RecordBuilder<Enemy>& r) {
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

} // namespace gh
