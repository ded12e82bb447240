#pragma once
// The tower shop opened from an empty build cell: one item per catalogue tower.

#include "core/GameControllerScr.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

namespace gh {

class CellScr;

class ShopScr : public Component {
public:
    TemplateRef ItemPref;
    Ref<GameObject> ItemGrid;
    Ref<CellScr> selfCell;

    void start() override;
    /// Clears the cell's shopping mark and highlight and removes the shop.
    void CloseShop();

    static void describe(TypeBuilder<ShopScr>& t);

private:
    Ref<GameControllerScr> gcs;
};

} // namespace gh
