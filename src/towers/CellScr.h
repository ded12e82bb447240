#pragma once
// A square of the battle grid: a road cell stays passive; a build cell lights up under the
// pointer, opens the shop or the tower panel, builds, removes with a refund and upgrades.

#include "core/Tower.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class CellScr : public Component {
public:
    bool isGround = false; // a road cell
    Color BaseColor{1, 1, 1, 1};
    Color CurrColor{0.75f, 1, 0.75f, 1};
    Color DestroyColor{1, 0.7f, 0.7f, 1};
    TemplateRef ShopPref;
    TemplateRef TowerPref;
    TemplateRef UpgradeOrDestroyTower;
    Ref<GameObject> SelfTower;
    bool IsShopping = false;
    Ref<GameObject> TowerParent;
    Ref<GameObject> mtfMon;
    bool IsLevelEditor = false;

    void onPointerEnter() override;
    void onPointerExit() override;
    void onPointerDown() override;
    /// A press on the cell from the keyboard or a pad, or from the pointer where it is not over
    /// the UI: the shop of an empty build cell, the panel of a tower. Nothing on a road, in the
    /// editor, while a shop or panel is open, or while the battle is paused or over.
    void Press();
    void DisableColorCurr();
    void BuildTower(const Tower& tower);
    void DestroyTower();
    void UpgradeTower();

    /// A tower stands on the cell (and is not on its way out).
    [[nodiscard]] bool hasTower() const;
    /// The middle of the cell's drawn square (its position when it draws nothing): where its
    /// tower stands.
    [[nodiscard]] Vec3 centre() const;

    static void describe(TypeBuilder<CellScr>& t);

private:
    [[nodiscard]] bool isShopOrPanelOpen() const;
    [[nodiscard]] static bool isBattleStopped();
    void tint(Color c);
    void handToEditor();
    GameObject* cloneUnderCanvas(const TemplateRef& tmpl, const char* field);
};

} // namespace gh
