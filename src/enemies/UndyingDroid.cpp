#include "enemies/UndyingDroid.h"

#include "enemies/EnemySpawnScr.h"
#include "enemies/MTFScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

void UndyingDroid::start() {}
Routine UndyingDroid::PauseOfSpeed() { co_return; }
Routine UndyingDroid::TakeDamage() { co_return; }

void UndyingDroid::describe(TypeBuilder<UndyingDroid>& t) {
    t.field("FightingMTF", &UndyingDroid::FightingMTF)
        .field("Health", &UndyingDroid::Health)
        .field("CoolDownTime", &UndyingDroid::CoolDownTime)
        .field("Tutorial", &UndyingDroid::Tutorial)
        .field("IsTutorial", &UndyingDroid::IsTutorial)
        .field("Ess", &UndyingDroid::Ess)
        .method("PauseOfSpeed", &UndyingDroid::PauseOfSpeed)
        .method("TakeDamage", &UndyingDroid::TakeDamage);
}

} // namespace gh
