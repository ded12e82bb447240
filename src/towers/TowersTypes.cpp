#include "towers/TowersTypes.h"

#include "platform/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopItemScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerProjectileScr.h"
#include "towers/TowerScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

namespace gh {

namespace {
template <class T> void add(TypeRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    T::describe(b);
}
} // namespace

void registerTowersTypes(TypeRegistry& registry) {
    add<CellScr>(registry, "CellScr");
    add<TowerScr>(registry, "TowerScr");
    add<TowerProjectileScr>(registry, "TowerProjectileScr");
    add<ShopScr>(registry, "ShopScr");
    add<ShopItemScr>(registry, "ShopItemScr");
    add<UpgradeOrDestroyTowerScr>(registry, "UpgradeOrDestroyTowerScr");
}

} // namespace gh
