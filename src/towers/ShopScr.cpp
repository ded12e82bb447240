/*
 * Fills the shop with one item per catalogue tower when it starts, and shows a single reach circle
 * around the cell for whichever item is pointed at or pressed. CellScr::Press sets selfCell before
 * the start; the items then report hovering back through PreviewReach and EndReachPreview. A
 * purchase goes from the item to CellScr::BuildTower, which ends in CloseShop.
 */
#include "towers/ShopScr.h"

#include "battle/ReachPreviewScr.h"
#include "core/PrefKeys.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Shortcut.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/DialogPlacement.h"
#include "towers/ShopItemScr.h"
#include "towers/TowerScr.h"

namespace gh {

namespace {
/// Items that the digit keys 1 to 5 buy.
constexpr int kNumberedItems = 5;
} // namespace

// Each missing prerequisite is logged and leaves the shop open but empty; CloseShop still works
// then.
void ShopScr::start() {
    GameControllerScr* catalogue = scene().findFirst<GameControllerScr>();
    if (!catalogue) {
        log().error("TOWERS: " + logBracket() + " no GameControllerScr in the scene: the shop lists nothing");
        return;
    }
    gcs = catalogue->gameObject().refTo(catalogue);
    if (!ItemPref) {
        log().error("TOWERS: " + logBracket() + " ShopScr.ItemPref is not set: the shop lists nothing");
        return;
    }
    if (!selfCell) {
        log().error("TOWERS: " + logBracket() + " the shop was opened without a cell: it lists nothing");
        return;
    }
    placeClearOfCell(gameObject(), *selfCell);
    // Without an ItemGrid the items go directly under the shop's own object.
    GameObject* grid = ItemGrid ? ItemGrid.get() : &gameObject();
    int number = 0;
    for (const Tower& record : catalogue->AllTowers) {
        GameObject& item = scene().instantiate(*ItemPref.root, grid, false);
        if (auto* s = item.getComponent<ShopItemScr>())
            s->SetStartData(record, *selfCell);
        else
            log().error("TOWERS: " + logBracket() + " the shop item template has no ShopItemScr");
        // The digit keys buy the first items in their order.
        if (++number <= kNumberedItems) {
            // A Shortcut already on the template is reused, so the item does not end up with two.
            // From the sixth item on, no key is assigned here.
            auto* keys = item.getComponent<Shortcut>();
            if (!keys) keys = &item.addComponent<Shortcut>();
            keys->key = std::to_string(number);
        }
    }
}

// A repeated call in the same frame does nothing, so the cell is not reset twice.
void ShopScr::CloseShop() {
    if (gameObject().isDestroying()) return;
    if (CellScr* cell = selfCell.get()) {
        cell->IsShopping = false;
        cell->DisableColorCurr();
    }
    scene().destroy(gameObject());
}

// Removes the circle however the shop comes to its end, not just through CloseShop.
void ShopScr::onDestroy() {
    if (ReachPreviewScr* circle = _reach.get()) scene().destroy(circle->gameObject());
}

// The circle is made on the first preview and reused for later items. If it cannot be made, the
// shop works on without a preview.
void ShopScr::PreviewReach(const ShopItemScr& item) {
    CellScr* cell = selfCell.get();
    if (!cell || gameObject().isDestroying()) return;
    if (!_reach) {
        ReachPreviewScr* made = ReachPreviewScr::create(scene(), ReachPref, gameObject());
        if (!made) return;
        _reach = made->gameObject().refTo(made);
    }
    const Tower& tower = item.soldTower();
    // Uses the hired unit, as the item's stats text does, so circle and numbers agree.
    _reach->Show(cell->centre(), TowerScr::builtReach(tower, prefs().getString(PrefKeys::MtfUnit)));
    // Kept for comparing addresses only; it is not dereferenced.
    _reachOf = &item;
}

// If item B is entered before A reports its exit, _reachOf is already B, and A's late call must
// not hide B's circle.
void ShopScr::EndReachPreview(const ShopItemScr& item) {
    if (_reachOf != &item) return; // the pointer has already moved on to another item
    _reachOf = nullptr;
    if (ReachPreviewScr* circle = _reach.get()) circle->Hide();
}

void ShopScr::describe(TypeBuilder<ShopScr>& t) {
    t.field("ItemPref", &ShopScr::ItemPref)
        .field("ItemGrid", &ShopScr::ItemGrid)
        .field("ReachPref", &ShopScr::ReachPref)
        .field("_reach", &ShopScr::_reach)
        .field("gcs", &ShopScr::gcs)
        .field("selfCell", &ShopScr::selfCell)
        .method("CloseShop", &ShopScr::CloseShop);
}

} // namespace gh
