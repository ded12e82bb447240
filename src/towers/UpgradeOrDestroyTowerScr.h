#pragma once
// The tower panel opened from a cell with a tower: shows the tower's numbers as it stands and
// what the upgrade would make of them, what selling it gives back, and offers upgrade, sell
// and cancel.

#include "runtime/Button.h"
#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class CellScr;
class ReachPreviewScr;
class TowerScr;
template <class T> class TypeBuilder;

class UpgradeOrDestroyTowerScr : public Component {
public:
    Ref<CellScr> selfCell;
    Ref<Button> button;        // the upgrade button; hidden when no upgrade is offered
    Ref<Label> priceForTurret; // what selling gives back, on the Sell button: "+50"
    int countForUpgrade = 0;   // the lobby damage upgrade of this tower type (1 = bought)
    // What the player weighs before choosing (each optional): the tower's name, whether it
    // is upgraded, its numbers, what the upgrade costs and what selling gives back.
    Ref<Label> towerName;
    Ref<Label> towerState;
    Ref<Label> towerStats;
    Ref<Label> upgradeCost;
    Ref<GameObject> sellTokenIcon; // beside the refund when selling gives back a VRK-489 token
    Color affordableCostColor{1, 0.86f, 0.4f, 1};
    Color unaffordableCostColor{0.95f, 0.35f, 0.3f, 1};

    TemplateRef UpgradeReachPref; // the circle of the reach after the upgrade, around the tower

    void start() override;
    void update() override;
    void onDestroy() override;
    void UpgradeTowerCell();
    void RemoveTower();
    void Cancel();
    /// The upgrade step on a tower object: 0 becomes 1, an upgraded tower stays as it is;
    /// then the battle texts are refreshed. Needs no shown panel.
    static void UpgradeTowerUDTS(GameObject& tower);

    static void describe(TypeBuilder<UpgradeOrDestroyTowerScr>& t);

private:
    [[nodiscard]] TowerScr* servedTower() const;
    void describeTower(const TowerScr& tower, int sellsFor, bool upgradeOffered);
    void closeUpUpgradeRow();
    void hideRange();
    void close();
    void showUpgradeReach(const TowerScr& tower, float upgraded);

    Ref<ReachPreviewScr> _upgradeReach;
};

} // namespace gh
