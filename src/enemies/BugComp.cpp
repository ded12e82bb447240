/*
 * Passes an area hit, centred on the component's own object, to damageTaggedInRange with the fixed
 * tag "BugEnemy".
 */
#include "enemies/BugComp.h"

#include "enemies/AreaDamage.h"
#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void BugComp::AOEDamageBugs(float range, float damage) { damageTaggedInRange(scene(), transform().position(), "BugEnemy", range, damage); }

void BugComp::describe(TypeBuilder<BugComp>& t) { t.method("AOEDamageBugs", &BugComp::AOEDamageBugs); }

} // namespace gh
