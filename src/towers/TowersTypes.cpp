/*
 * Enters the six tower and shop component types into the type registry, each under a string
 * spelled exactly like its class, so a new component of this folder needs its own line in the one
 * function here.
 */
#include "towers/TowersTypes.h"

#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopItemScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerProjectileScr.h"
#include "towers/TowerScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

namespace gh {

void registerTowersTypes(TypeRegistry& registry) {
    registerType<CellScr>(registry, "CellScr");
    registerType<TowerScr>(registry, "TowerScr");
    registerType<TowerProjectileScr>(registry, "TowerProjectileScr");
    registerType<ShopScr>(registry, "ShopScr");
    registerType<ShopItemScr>(registry, "ShopItemScr");
    registerType<UpgradeOrDestroyTowerScr>(registry, "UpgradeOrDestroyTowerScr");
}

} // namespace gh
