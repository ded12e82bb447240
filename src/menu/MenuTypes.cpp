/*
 * Hands the menu's component types to the type registry in one call, each under a name equal to
 * its class name.
 */
#include "menu/MenuTypes.h"

#include "menu/BuyMainMenuScr.h"
#include "menu/CrashNoticeScr.h"
#include "menu/LevelLockScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/LevelPageScr.h"
#include "menu/LevelPagesScr.h"
#include "menu/MenuPanelScr.h"
#include "menu/ProductLookScr.h"
#include "menu/StarsControlScr.h"
#include "menu/TextSizeScr.h"
#include "menu/VolumeValueScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// A new menu component needs its header included above and a line here. The name is a separate
// string, so renaming a class does not change the name it is registered under.
void registerMenuTypes(TypeRegistry& registry) {
    registerType<LevelManagerMainMenu>(registry, "LevelManagerMainMenu");
    registerType<StarsControlScr>(registry, "StarsControlScr");
    registerType<VolumeValueScr>(registry, "VolumeValueScr");
    registerType<TextSizeScr>(registry, "TextSizeScr");
    registerType<BuyMainMenuScr>(registry, "BuyMainMenuScr");
    registerType<MenuPanelScr>(registry, "MenuPanelScr");
    registerType<LevelLockScr>(registry, "LevelLockScr");
    registerType<ProductLookScr>(registry, "ProductLookScr");
    registerType<CrashNoticeScr>(registry, "CrashNoticeScr");
    registerType<LevelPagesScr>(registry, "LevelPagesScr");
    registerType<LevelPageScr>(registry, "LevelPageScr");
}

} // namespace gh
