#pragma once
// The undying droid: beaten to zero it stops, and stands up after its cool-down; only strikes
// of the response unit finish it.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace gh {

class EnemySpawnScr;
class MTFScr;
template <class T> class TypeBuilder;

class UndyingDroid : public Component {
public:
    Ref<MTFScr> FightingMTF;
    float Health = 1;       // strike points; never restored
    float CoolDownTime = 3; // seconds down before standing up
    Ref<GameObject> Tutorial;
    bool IsTutorial = false;
    Ref<EnemySpawnScr> Ess;

    void start() override;
    Routine PauseOfSpeed();
    /// One strike of the response unit.
    Routine TakeDamage();

    static void describe(TypeBuilder<UndyingDroid>& t);
};

} // namespace gh
