#pragma once
// The undying droid: beaten to zero it stops, and stands up after its cool-down; only strikes
// of the response unit finish it.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"
#include "runtime/Routine.h"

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
    /// Shows the down marker with the seconds until the droid stands up while it is down.
    void update() override;
    Routine PauseOfSpeed();
    /// One strike of the response unit.
    Routine TakeDamage();

    static void describe(TypeBuilder<UndyingDroid>& t);

private:
    Ref<GameObject> downMarker_; // the enemy's child "DownMarker", when its template has one
    Ref<Label> downTimer_;       // its label "Timer"
    double standsUpAt_ = 0;      // game time of the last pending stand-up
};

} // namespace gh
