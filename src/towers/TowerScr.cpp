#include "towers/TowerScr.h"

#include "enemies/EnemyScr.h"

namespace gh {

void TowerScr::start() {}
void TowerScr::update() {}
void TowerScr::UpdateTargetHumanoid() {}
void TowerScr::UpdateTargetBug() {}
void TowerScr::Shoot(EnemyScr&) {}
void TowerScr::LookAt(Vec3) {}

void TowerScr::describe(TypeBuilder<TowerScr>& t) {
    t.field("projectile", &TowerScr::projectile)
        .field("gcs", &TowerScr::gcs)
        .field("selfTower", &TowerScr::selfTower)
        .field("selfType", &TowerScr::selfType)
        .field("spriteOfRange", &TowerScr::spriteOfRange)
        .field("target", &TowerScr::target)
        .field("upgradeCount", &TowerScr::upgradeCount)
        .field("endUpgradeCount", &TowerScr::endUpgradeCount)
        .field("range", &TowerScr::range)
        .field("extraRange", &TowerScr::extraRange)
        .field("checkParamDmg", &TowerScr::checkParamDmg)
        .field("checkParamRange", &TowerScr::checkParamRange)
        .field("paramNameDmg", &TowerScr::paramNameDmg)
        .field("isUpgraded", &TowerScr::isUpgraded)
        .field("_barrel", &TowerScr::_barrel)
        .method("UpdateTargetHumanoid", &TowerScr::UpdateTargetHumanoid)
        .method("UpdateTargetBug", &TowerScr::UpdateTargetBug);
}

} // namespace gh
