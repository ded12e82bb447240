#pragma once
// Add-on of bug-like enemies: the VRK-489 tower aims at enemies carrying it; its area damage
// hits enemies tagged "BugEnemy".

#include "runtime/Component.h"

namespace gh {

template <class T> class TypeBuilder;

class BugComp : public Component {
public:
    void AOEDamageBugs(float range, float damage);
    static void describe(TypeBuilder<BugComp>& t);
};

} // namespace gh
