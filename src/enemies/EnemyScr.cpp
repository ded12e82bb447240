#include "enemies/EnemyScr.h"

#include "enemies/EnemySpawnScr.h"

namespace gh {

void EnemyScr::start() {}
void EnemyScr::fixedUpdate() {}
void EnemyScr::Move() {}
void EnemyScr::TakeDamage(float) {}
void EnemyScr::StandUp() {}
void EnemyScr::Rotate(Vec3) {}
void EnemyScr::GetWayPoints() {}
bool EnemyScr::isGone() const { return _isDead || gameObject().isDestroying(); }

void EnemyScr::describe(TypeBuilder<EnemyScr>& t) {
    t.field("wayIndex", &EnemyScr::wayIndex)
        .field("_wayPoints", &EnemyScr::_wayPoints)
        .field("wayPointsParent", &EnemyScr::wayPointsParent)
        .field("selfEnemy", &EnemyScr::selfEnemy)
        .field("Speed", &EnemyScr::Speed)
        .field("whichDistance", &EnemyScr::whichDistance)
        .field("currHP", &EnemyScr::currHP)
        .field("_healthToStandUp", &EnemyScr::_healthToStandUp)
        .field("NoHPCol", &EnemyScr::NoHPCol)
        .field("FullHPCol", &EnemyScr::FullHPCol)
        .field("healthBar", &EnemyScr::healthBar)
        .field("_wayType", &EnemyScr::_wayType)
        .field("ess", &EnemyScr::ess)
        .field("_isDead", &EnemyScr::_isDead)
        .field("anim", &EnemyScr::anim)
        .method("Move", &EnemyScr::Move)
        .method("TakeDamage", &EnemyScr::TakeDamage)
        .method("StandUp", &EnemyScr::StandUp)
        .method("GetWayPoints", &EnemyScr::GetWayPoints);
}

} // namespace gh
