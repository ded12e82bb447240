#include "towers/CellScr.h"

#include "platform/TypeRegistry.h"

namespace gh {

void CellScr::onPointerEnter() {}
void CellScr::onPointerExit() {}
void CellScr::onPointerDown() {}
void CellScr::DisableColorCurr() {}
void CellScr::BuildTower(const Tower&) {}
void CellScr::DestroyTower() {}
void CellScr::UpgradeTower() {}

void CellScr::describe(TypeBuilder<CellScr>& t) {
    t.field("isGround", &CellScr::isGround)
        .field("BaseColor", &CellScr::BaseColor)
        .field("CurrColor", &CellScr::CurrColor)
        .field("DestroyColor", &CellScr::DestroyColor)
        .field("ShopPref", &CellScr::ShopPref)
        .field("TowerPref", &CellScr::TowerPref)
        .field("UpgradeOrDestroyTower", &CellScr::UpgradeOrDestroyTower)
        .field("SelfTower", &CellScr::SelfTower)
        .field("IsShopping", &CellScr::IsShopping)
        .field("TowerParent", &CellScr::TowerParent)
        .field("mtfMon", &CellScr::mtfMon)
        .field("IsLevelEditor", &CellScr::IsLevelEditor)
        .method("DisableColorCurr", &CellScr::DisableColorCurr)
        .method("DestroyTower", &CellScr::DestroyTower)
        .method("UpgradeTower", &CellScr::UpgradeTower);
}

} // namespace gh
