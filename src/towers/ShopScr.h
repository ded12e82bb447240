#pragma once
// The tower shop opened from an empty build cell: one item per catalogue tower.

#include "core/GameControllerScr.h"
#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class CellScr;
class ReachPreviewScr;
class ShopItemScr;

class ShopScr : public Component {
public:
    TemplateRef ItemPref;
    Ref<GameObject> ItemGrid;
    Ref<CellScr> selfCell;
    TemplateRef ReachPref; // the circle that previews an item's reach around the cell

    void start() override;
    void onDestroy() override;
    /// Clears the cell's shopping mark and highlight and removes the shop.
    void CloseShop();
    /// Shows the reach of the item's tower around the cell (the item is under the pointer).
    void PreviewReach(const ShopItemScr& item);
    /// Hides the reach circle if it shows this item's tower.
    void EndReachPreview(const ShopItemScr& item);

    static void describe(TypeBuilder<ShopScr>& t);

private:
    Ref<GameControllerScr> gcs;
    Ref<ReachPreviewScr> _reach;
    const ShopItemScr* _reachOf = nullptr; // the item whose reach the circle shows
};

} // namespace gh
