#pragma once
// A homing shot: flies straight at its enemy every frame, hits within 0.1 units and applies
// the damage of its tower type (one enemy with a slow request, or an area among one tag). A
// shot whose enemy is gone vanishes without effect.

#include "core/GameControllerScr.h"
#include "core/Tower.h"
#include "core/TowerProjectile.h"
#include "runtime/Component.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

class TowerScr;
template <class T> class TypeBuilder;

class TowerProjectileScr : public Component {
public:
    static constexpr float kHitDistance = 0.1f; // world units, in the plane

    Tower selfTower;  // copy of the firing tower's record
    float damage = 0; // of this shot; the bonuses are added at the hit
    Ref<TowerScr> towerParent;

    /// The enemy to fly at. Also copies the firing tower's upgrade and type, so that a shot
    /// whose tower is removed in flight still hits with the tower's last values.
    void SetTarget(Ref<GameObject> enemy);
    [[nodiscard]] const TowerProjectile& projectileRecord() const { return selfProjectile; }

    void start() override;
    void update() override;
    /// One frame of flight, or the hit.
    void Move();
    /// The damage of one hit: the projectile's `base` with the bonuses of the firing tower's
    /// kind, its in-battle upgrade and, for the response unit, the unit hired in the lobby.
    [[nodiscard]] static float hitDamage(float base, int towerType, int upgradeCount, const std::string& hiredUnit);

    static void describe(TypeBuilder<TowerProjectileScr>& t);

private:
    void rememberTower();
    void hit(GameObject& enemy);

    Ref<GameObject> target;
    TowerProjectile selfProjectile;
    Ref<GameControllerScr> gcs;
    // The firing tower's last known values, for a hit after the tower is gone.
    int towerUpgradeCount = 0;
    int towerType = -1; // none: a shot without a tower takes no bonus
};

} // namespace gh
