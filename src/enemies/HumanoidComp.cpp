#include "enemies/HumanoidComp.h"

namespace gh {

void HumanoidComp::AOEDamage(float, float) {}
void HumanoidComp::StartSlow(float, float) {}
Routine HumanoidComp::GetSlow(float, float) { co_return; }

void HumanoidComp::describe(TypeBuilder<HumanoidComp>& t) {
    t.field("selfEnemy", &HumanoidComp::selfEnemy)
        .method("AOEDamage", &HumanoidComp::AOEDamage)
        .method("StartSlow", &HumanoidComp::StartSlow)
        .method("GetSlow", &HumanoidComp::GetSlow);
}

} // namespace gh
