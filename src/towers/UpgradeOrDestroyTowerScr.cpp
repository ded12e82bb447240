#include "towers/UpgradeOrDestroyTowerScr.h"

#include "battle/GameManagerScr.h"
#include "core/UnitTypes.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/TowerScr.h"

#include <string>

namespace gh {

namespace {
void refreshTexts() {
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) gm->UpdateText();
}
} // namespace

TowerScr* UpgradeOrDestroyTowerScr::servedTower() const {
    CellScr* cell = selfCell.get();
    if (!cell || !cell->hasTower()) return nullptr;
    return cell->SelfTower->getComponent<TowerScr>();
}

void UpgradeOrDestroyTowerScr::start() {
    TowerScr* tower = servedTower();
    if (!tower) {
        // Nothing to serve: close at once, or every cell would stay blocked by the open panel.
        log().error("TOWERS: [" + gameObject().path() + "] the tower panel was opened without a cell with a tower; closing it");
        close();
        return;
    }
    countForUpgrade = prefs().getInt(tower->paramNameDmg, 0);
    const Tower& record = tower->selfTower;
    const int value = tower->selfType == TowerType::MTF_UNIT ? record.Price : record.Price / 2;
    if (priceForTurret) priceForTurret->text = "Energy: " + std::to_string(value);
    const bool offered =
        !tower->gameObject().compareTag("TowerVRK") && tower->upgradeCount != tower->endUpgradeCount && countForUpgrade == 1;
    if (!offered && button) button->gameObject().setActive(false);
}

void UpgradeOrDestroyTowerScr::UpgradeTowerCell() {
    if (gameObject().isDestroying()) return;
    if (CellScr* cell = selfCell.get()) cell->UpgradeTower();
    hideRange();
    refreshTexts();
    close();
}

void UpgradeOrDestroyTowerScr::RemoveTower() {
    if (gameObject().isDestroying()) return;
    if (CellScr* cell = selfCell.get()) cell->DestroyTower();
    refreshTexts();
    close();
}

void UpgradeOrDestroyTowerScr::Cancel() {
    if (gameObject().isDestroying()) return;
    hideRange();
    close();
}

void UpgradeOrDestroyTowerScr::UpgradeTowerUDTS(GameObject& tower) {
    if (auto* t = tower.getComponent<TowerScr>(); t && t->upgradeCount == 0) t->upgradeCount = 1;
    refreshTexts();
}

void UpgradeOrDestroyTowerScr::hideRange() {
    if (TowerScr* tower = servedTower(); tower && tower->spriteOfRange) tower->spriteOfRange->setActive(false);
}

void UpgradeOrDestroyTowerScr::close() { scene().destroy(gameObject()); }

void UpgradeOrDestroyTowerScr::describe(TypeBuilder<UpgradeOrDestroyTowerScr>& t) {
    t.field("selfCell", &UpgradeOrDestroyTowerScr::selfCell)
        .field("button", &UpgradeOrDestroyTowerScr::button)
        .field("priceForTurret", &UpgradeOrDestroyTowerScr::priceForTurret)
        .field("countForUpgrade", &UpgradeOrDestroyTowerScr::countForUpgrade)
        .method("UpgradeTowerCell", &UpgradeOrDestroyTowerScr::UpgradeTowerCell)
        .method("RemoveTower", &UpgradeOrDestroyTowerScr::RemoveTower)
        .method("Cancel", &UpgradeOrDestroyTowerScr::Cancel);
}

} // namespace gh
