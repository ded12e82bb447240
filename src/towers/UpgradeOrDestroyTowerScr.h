#pragma once
// The tower panel opened from a cell with a tower: shows the tower's value in energy and
// offers upgrade, remove and cancel.

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/Ref.h"

namespace gh {

class CellScr;
class TowerScr;
template <class T> class TypeBuilder;

class UpgradeOrDestroyTowerScr : public Component {
public:
    Ref<CellScr> selfCell;
    Ref<Button> button; // the upgrade button; hidden when no upgrade is offered
    Ref<Label> priceForTurret;
    int countForUpgrade = 0; // the lobby damage upgrade of this tower type (1 = bought)

    void start() override;
    void UpgradeTowerCell();
    void RemoveTower();
    void Cancel();
    /// The upgrade step on a tower object: 0 becomes 1, an upgraded tower stays as it is;
    /// then the battle texts are refreshed. Needs no shown panel.
    static void UpgradeTowerUDTS(GameObject& tower);

    static void describe(TypeBuilder<UpgradeOrDestroyTowerScr>& t);

private:
    [[nodiscard]] TowerScr* servedTower() const;
    void hideRange();
    void close();
};

} // namespace gh
