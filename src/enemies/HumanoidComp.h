#pragma once
// Add-on of humanoid enemies: towers other than VRK-489 aim at enemies carrying it; its area
// damage hits enemies tagged "Enemy".

#include "core/Enemy.h"
#include "runtime/Component.h"
#include "runtime/Routine.h"

namespace gh {

class HumanoidComp : public Component {
public:
    void AOEDamage(float range, float damage);
    void StartSlow(float duration, float slowValue);
    Routine GetSlow(float duration, float slowValue);

    static void describe(TypeBuilder<HumanoidComp>& t);

private:
    Enemy selfEnemy; // the slow's own record
};

} // namespace gh
