#include "enemies/EnemiesTypes.h"

#include "enemies/BugComp.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "enemies/HumanoidComp.h"
#include "enemies/MTFScr.h"
#include "enemies/MTFbtnScr.h"
#include "enemies/PrepeareMTFScr.h"
#include "enemies/UndyingDroid.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
template <class T> void add(TypeRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    T::describe(b);
}
} // namespace

void registerEnemiesTypes(TypeRegistry& registry) {
    add<EnemyScr>(registry, "EnemyScr");
    add<EnemySpawnScr>(registry, "EnemySpawnScr");
    add<HumanoidComp>(registry, "HumanoidComp");
    add<BugComp>(registry, "BugComp");
    add<UndyingDroid>(registry, "UndyingDroid");
    add<MTFScr>(registry, "MTFScr");
    add<MTFbtnScr>(registry, "MTFbtnScr");
    add<PrepeareMTFScr>(registry, "PrepeareMTFScr");
}

} // namespace gh
