/*
 * Bug-side area damage: hands the owner's current position and the fixed tag "BugEnemy" to
 * damageTaggedInRange, and publishes the method by name.
 */
#include "enemies/BugComp.h"

#include "enemies/AreaDamage.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace gh {

void BugComp::AOEDamageBugs(float range, float damage) { damageTaggedInRange(scene(), transform().position(), "BugEnemy", range, damage); }

void BugComp::describe(TypeBuilder<BugComp>& t) { t.method("AOEDamageBugs", &BugComp::AOEDamageBugs); }

} // namespace gh
