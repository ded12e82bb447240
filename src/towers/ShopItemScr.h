#pragma once
// One item of the tower shop: picture, name and price of a catalogue tower. The price is
// tinted every frame by whether the player can pay it; a click buys and builds the tower.

#include "core/Tower.h"
#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

class CellScr;
template <class T> class TypeBuilder;

class ShopItemScr : public Component {
public:
    Ref<Image> TowerLogo;
    Ref<Label> TowerName;
    Ref<Label> TowerPrice;
    Color BaseColor{1, 1, 1, 1};         // background at rest
    Color CurrColor{0.85f, 0.95f, 1, 1}; // background under the pointer
    Color NoMoneyColorForText{0.9f, 0.25f, 0.2f, 1};
    Color BaseColorForText{1, 1, 1, 1};
    Ref<Label> TowerStats; // damage, rate and reach; optional
    Ref<Image> PriceIcon;  // the currency beside the price; optional

    /// Fills the item with a copy of the record it sells and the cell to build on.
    void SetStartData(const Tower& tower, CellScr& cell);

    void start() override;
    void update() override;
    void onPointerEnter() override;
    void onPointerExit() override;
    /// Pressed: the reach of its tower shows around the cell, as under a hovering pointer.
    void onPointerDown() override;
    /// The purchase.
    void onPointerClick() override;
    /// Clicks on the item's labels and picture reach the item.
    [[nodiscard]] bool handlesClick() const override { return true; }

    [[nodiscard]] const Tower& soldTower() const { return selfTower; }

    static void describe(TypeBuilder<ShopItemScr>& t);

private:
    void setBackground(Color c);
    void buy();
    /// The item sells the response unit and no unit is hired: it cannot be bought.
    [[nodiscard]] bool isUnitMissing() const;

    Tower selfTower;
    Ref<CellScr> selfCell;
    std::string _language;
};

} // namespace gh
