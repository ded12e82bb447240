/*
 * Fills the global type registry with the component types of the platform and of each game module,
 * which makes them available to lookups by name.
 */
#include "app/Registration.h"

#include "battle/BattleTypes.h"
#include "battlefield/BattlefieldTypes.h"
#include "core/CoreTypes.h"
#include "dialogue/DialogueTypes.h"
#include "editor/EditorTypes.h"
#include "enemies/EnemiesTypes.h"
#include "localisation/LocalisationTypes.h"
#include "menu/MenuTypes.h"
#include "runtime/PlatformTypes.h"
#include "runtime/TypeRegistry.h"
#include "towers/TowersTypes.h"

namespace gh {

// The work sits in the initialiser of a local static, which the language runs once even with
// several threads calling; later calls return without registering anything.
void registerAllTypes() {
    static const bool done = [] {
        TypeRegistry& r = TypeRegistry::global();
        registerPlatformTypes(r);
        registerCoreTypes(r);
        registerBattlefieldTypes(r);
        registerEnemiesTypes(r);
        registerTowersTypes(r);
        registerBattleTypes(r);
        registerEditorTypes(r);
        registerLocalisationTypes(r);
        registerDialogueTypes(r);
        registerMenuTypes(r);
        return true;
    }();
    (void)done;
}

} // namespace gh
