#include "menu/MenuTypes.h"

#include "menu/BuyMainMenuScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/MenuPanelScr.h"
#include "menu/StarsControlScr.h"
#include "menu/VolumeValueScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
template <class T> void add(TypeRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    T::describe(b);
}
} // namespace

void registerMenuTypes(TypeRegistry& registry) {
    add<LevelManagerMainMenu>(registry, "LevelManagerMainMenu");
    add<StarsControlScr>(registry, "StarsControlScr");
    add<VolumeValueScr>(registry, "VolumeValueScr");
    add<BuyMainMenuScr>(registry, "BuyMainMenuScr");
    add<MenuPanelScr>(registry, "MenuPanelScr");
}

} // namespace gh
