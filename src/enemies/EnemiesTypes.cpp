/*
 * Enters the enemy components into a type registry, each under its class name as text.
 */
#include "enemies/EnemiesTypes.h"

#include "enemies/BugComp.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "enemies/HumanoidComp.h"
#include "enemies/MTFScr.h"
#include "enemies/MTFbtnScr.h"
#include "enemies/PrepeareMTFScr.h"
#include "enemies/UndyingDroid.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void registerEnemiesTypes(TypeRegistry& registry) {
    // Name and class are paired by hand, so a new component needs its own line here to be
    // registered by this function.
    registerType<EnemyScr>(registry, "EnemyScr");
    registerType<EnemySpawnScr>(registry, "EnemySpawnScr");
    registerType<HumanoidComp>(registry, "HumanoidComp");
    registerType<BugComp>(registry, "BugComp");
    registerType<UndyingDroid>(registry, "UndyingDroid");
    registerType<MTFScr>(registry, "MTFScr");
    registerType<MTFbtnScr>(registry, "MTFbtnScr");
    registerType<PrepeareMTFScr>(registry, "PrepeareMTFScr");
}

} // namespace gh
