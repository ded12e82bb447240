#include "enemies/HumanoidComp.h"

#include "enemies/AreaDamage.h"
#include "runtime/GameObject.h"
#include "runtime/Routine.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void HumanoidComp::AOEDamage(float range, float damage) { damageTaggedInRange(scene(), transform().position(), "Enemy", range, damage); }

// The slow works on this add-on's own record only; the enemy walks at EnemyScr::Speed, which it
// leaves alone, so level timings stay as they were balanced.
void HumanoidComp::StartSlow(float duration, float slowValue) {
    selfEnemy.Speed = selfEnemy.startSpeed;
    startRoutine(GetSlow(duration, slowValue));
}

Routine HumanoidComp::GetSlow(float duration, float slowValue) {
    selfEnemy.Speed -= slowValue;
    co_await wait(duration);
    selfEnemy.Speed = selfEnemy.startSpeed;
}

void HumanoidComp::describe(TypeBuilder<HumanoidComp>& t) {
    t.field("selfEnemy", &HumanoidComp::selfEnemy)
        .method("AOEDamage", &HumanoidComp::AOEDamage)
        .method("StartSlow", &HumanoidComp::StartSlow)
        .method("GetSlow", &HumanoidComp::GetSlow);
}

} // namespace gh
