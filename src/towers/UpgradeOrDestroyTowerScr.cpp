/*
 * Runs the panel of one tower from opening to closing. start() finds the tower through selfCell,
 * works out the refund and whether an upgrade is on offer, and hands both to describeTower(),
 * which fills the labels and may add a second reach circle. update() keeps the cost's colour in
 * step with the energy. Upgrading and selling act through the cell; they and cancelling end in
 * close(), and onDestroy() then takes the extra circle away. selfCell has to be set before start()
 * runs, or the panel closes at once.
 */
#include "towers/UpgradeOrDestroyTowerScr.h"

#include "battle/GameManagerScr.h"
#include "battle/ReachPreviewScr.h"
#include "core/GameControllerScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/DialogPlacement.h"
#include "towers/TowerNames.h"
#include "towers/TowerScr.h"
#include "towers/TowerStatsText.h"

#include <cmath>
#include <string>
#include <vector>

namespace gh {

namespace {
// Does nothing when no game manager exists, so callers need no check of their own.
void refreshTexts() {
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) gm->UpdateText();
}
} // namespace

// Null when the cell is unset or gone, when it holds no tower, or when the tower object has no
// TowerScr. Callers look the tower up afresh instead of keeping the pointer, since the tower can
// go while the panel is open.
TowerScr* UpgradeOrDestroyTowerScr::servedTower() const {
    CellScr* cell = selfCell.get();
    if (!cell || !cell->hasTower()) return nullptr;
    return cell->SelfTower->getComponent<TowerScr>();
}

void UpgradeOrDestroyTowerScr::start() {
    TowerScr* tower = servedTower();
    if (!tower) {
        // Nothing to serve: close at once, or every cell would stay blocked by the open panel.
        log().error("TOWERS: " + logBracket() + " the tower panel was opened without a cell with a tower; closing it");
        close();
        return;
    }
    // Dereferencing selfCell needs no check here: servedTower() returned a tower, so the cell
    // exists.
    placeClearOfCell(gameObject(), *selfCell);
    countForUpgrade = prefs().getInt(tower->paramNameDmg, 0);
    const Tower& record = tower->selfTower;
    // An MTF_UNIT tower gives back its full price, the others half, rounded down: a Price of 75
    // refunds 37.
    const int value = tower->selfType == TowerType::MTF_UNIT ? record.Price : record.Price / 2;
    // All three must hold: the tower is not tagged TowerVRK, its upgrade steps are not used up,
    // and the preference named by paramNameDmg is exactly 1. A missing preference reads as 0, so
    // nothing is offered.
    const bool offered =
        !tower->gameObject().compareTag("TowerVRK") && tower->upgradeCount != tower->endUpgradeCount && countForUpgrade == 1;
    if (!offered && button) {
        button->gameObject().setActive(false);
        closeUpUpgradeRow();
    }
    describeTower(*tower, value, offered);
}

// With no upgrade on offer, the buttons right of its place in its row close up: each moves left
// by half the step to the next one, so what stays is centred as before (Sell alone over Cancel on
// the desktop, Sell and Cancel side by side on a phone).
void UpgradeOrDestroyTowerScr::closeUpUpgradeRow() {
    // The hidden button still has its RectTransform, and its old place is what the others are
    // measured against.
    const auto* upgrade = button->gameObject().getComponent<RectTransform>();
    const GameObject* panel = button->gameObject().parent();
    if (!upgrade || !panel) return;
    std::vector<RectTransform*> right;
    float step = 0;
    for (const auto& child : panel->children()) {
        auto* rt = child->getComponent<RectTransform>();
        // Positions within 1 unit in height count as the same row; anything level with or left of
        // the upgrade button stays put.
        if (!rt || rt == upgrade || std::abs(rt->anchoredPosition.y - upgrade->anchoredPosition.y) > 1 ||
            rt->anchoredPosition.x <= upgrade->anchoredPosition.x)
            continue;
        right.push_back(rt);
        const float d = rt->anchoredPosition.x - upgrade->anchoredPosition.x;
        // The step is the distance to the nearest button on the right, whatever order the children
        // come in. With the upgrade at -200 and others at 0 and 200, the step is 200 and they move
        // to -100 and 100, still centred on 0.
        if (step == 0 || d < step) step = d;
    }
    for (RectTransform* rt : right)
        rt->anchoredPosition.x -= step / 2;
}

void UpgradeOrDestroyTowerScr::describeTower(const TowerScr& tower, int sellsFor, bool upgradeOffered) {
    const std::string language = prefs().getString(PrefKeys::Language);
    // Any other value, an unset language included, gives the English words.
    const bool russian = language == "Russian";
    const Tower& record = tower.selfTower;
    if (towerName) towerName->text = towerDisplayName(record);
    if (towerState) {
        const bool upgraded = tower.upgradeCount >= 1;
        towerState->text = upgraded ? (russian ? "УЛУЧШЕНА" : "UPGRADED") : (russian ? "БЕЗ УЛУЧШЕНИЯ" : "NOT UPGRADED");
    }
    if (towerStats) {
        GameControllerScr* catalogue = scene().findFirst<GameControllerScr>();
        const auto type = static_cast<size_t>(tower.selfType);
        // The tower type doubles as the index into AllProjectiles. The bounds check comes first,
        // and a missing controller or too short a list gives 0 damage instead of a read past the
        // end.
        const float damage = catalogue && type < catalogue->AllProjectiles.size() ? catalogue->AllProjectiles[type].damage : 0.f;
        // The tower as it stands, and what the upgrade on offer makes of it.
        const std::string unit = prefs().getString(PrefKeys::MtfUnit);
        const TowerStats now = gh::towerStats(record, damage, tower.upgradeCount, tower.range, unit);
        // The second set of numbers is computed for upgrade count 1 and the upgraded reach. With
        // nothing on offer it equals the first.
        const TowerStats after = upgradeOffered ? gh::towerStats(record, damage, 1, tower.upgradedReach(), unit) : now;
        towerStats->text = towerStatsText(now, after, language);
    }
    if (upgradeOffered && tower.upgradedReach() > tower.range) showUpgradeReach(tower, tower.upgradedReach());
    // What selling gives back, over the Sell button's name: energy, or the VRK-489's token (its icon beside).
    if (priceForTurret) priceForTurret->text = "+" + std::to_string(record.isVRK ? record.vrkTokenPrice : sellsFor);
    if (GameObject* icon = sellTokenIcon.get()) icon->setActive(record.isVRK);
    // The same halving as in update(), so the printed cost and its colour agree: a Price of 75
    // shows -37 and counts as affordable from 37 energy.
    if (upgradeCost) upgradeCost->text = "-" + std::to_string(record.Price / 2);
}

// Beside the tower's own range circle (the cell shows it), a second one shows how far the
// tower would reach after the upgrade.
void UpgradeOrDestroyTowerScr::showUpgradeReach(const TowerScr& tower, float upgraded) {
    if (ReachPreviewScr* circle = ReachPreviewScr::create(scene(), UpgradeReachPref, gameObject())) {
        circle->Show(tower.transform().position(), upgraded);
        // Kept so that onDestroy() can find the circle; the reference stays empty if none was
        // created.
        _upgradeReach = circle->gameObject().refTo(circle);
    }
}

void UpgradeOrDestroyTowerScr::onDestroy() {
    if (ReachPreviewScr* circle = _upgradeReach.get()) scene().destroy(circle->gameObject());
}

void UpgradeOrDestroyTowerScr::update() {
    // The upgrade's cost turns red while the energy does not cover it.
    GameManagerScr* gm = GameManagerScr::Instance.get();
    TowerScr* tower = servedTower();
    if (!gm || !tower || !upgradeCost) return;
    upgradeCost->color = gm->GameMoney >= tower->selfTower.Price / 2 ? affordableCostColor : unaffordableCostColor;
}

void UpgradeOrDestroyTowerScr::UpgradeTowerCell() {
    // A click that arrives while the panel is already being destroyed is dropped, so a double
    // click does not upgrade twice. The other two handlers begin the same way.
    if (gameObject().isDestroying()) return;
    // The cell's outcome is not read here: the panel closes whether or not the upgrade took place.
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
    // These strings are separate from the C++ names: renaming a member does not rename its entry,
    // and anything that looks the entry up by string depends on the spelling here.
    t.field("selfCell", &UpgradeOrDestroyTowerScr::selfCell)
        .field("button", &UpgradeOrDestroyTowerScr::button)
        .field("priceForTurret", &UpgradeOrDestroyTowerScr::priceForTurret)
        .field("UpgradeReachPref", &UpgradeOrDestroyTowerScr::UpgradeReachPref)
        .field("_upgradeReach", &UpgradeOrDestroyTowerScr::_upgradeReach)
        .field("countForUpgrade", &UpgradeOrDestroyTowerScr::countForUpgrade)
        .field("towerName", &UpgradeOrDestroyTowerScr::towerName)
        .field("towerState", &UpgradeOrDestroyTowerScr::towerState)
        .field("towerStats", &UpgradeOrDestroyTowerScr::towerStats)
        .field("upgradeCost", &UpgradeOrDestroyTowerScr::upgradeCost)
        .field("sellTokenIcon", &UpgradeOrDestroyTowerScr::sellTokenIcon)
        .field("affordableCostColor", &UpgradeOrDestroyTowerScr::affordableCostColor)
        .field("unaffordableCostColor", &UpgradeOrDestroyTowerScr::unaffordableCostColor)
        .method("UpgradeTowerCell", &UpgradeOrDestroyTowerScr::UpgradeTowerCell)
        .method("RemoveTower", &UpgradeOrDestroyTowerScr::RemoveTower)
        .method("Cancel", &UpgradeOrDestroyTowerScr::Cancel);
}

} // namespace gh
