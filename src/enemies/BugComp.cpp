#include "enemies/BugComp.h"

#include "platform/TypeRegistry.h"

namespace gh {

void BugComp::AOEDamageBugs(float, float) {}

void BugComp::describe(TypeBuilder<BugComp>& t) { t.method("AOEDamageBugs", &BugComp::AOEDamageBugs); }

} // namespace gh
