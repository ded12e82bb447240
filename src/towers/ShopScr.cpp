#include "towers/ShopScr.h"

#include "towers/CellScr.h"

namespace gh {

void ShopScr::start() {}
void ShopScr::CloseShop() {}

void ShopScr::describe(TypeBuilder<ShopScr>& t) {
    t.field("ItemPref", &ShopScr::ItemPref)
        .field("ItemGrid", &ShopScr::ItemGrid)
        .field("gcs", &ShopScr::gcs)
        .field("selfCell", &ShopScr::selfCell)
        .method("CloseShop", &ShopScr::CloseShop);
}

} // namespace gh
