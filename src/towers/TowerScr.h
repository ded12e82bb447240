#pragma once
// A placed tower (or a member of the response unit): takes its catalogue record and lobby
// upgrades at start, searches for a target ten times a second, fires on cooldown and turns.

#include "core/GameControllerScr.h"
#include "core/Tower.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <string>

namespace gh {

class EnemyScr;

class TowerScr : public Component {
public:
    TemplateRef projectile;
    Tower selfTower;
    int selfType = 0; // TowerType of the record to take; set by the build cell
    Ref<GameObject> spriteOfRange;
    Ref<GameObject> target; // the enemy aimed at by the last search
    int upgradeCount = 0;
    int endUpgradeCount = 1;
    float range = 0; // world units
    static constexpr float kExtraRange = 0.25f;
    float extraRange = kExtraRange; // world units
    int checkParamDmg = 0;
    int checkParamRange = 0;
    std::string paramNameDmg;

    void start() override;
    void update() override;
    void UpdateTargetHumanoid();
    /// The reach a tower of this record has when it is built (a response unit's depends on
    /// the unit hired in the lobby, `hiredUnit`), with `extraRange` as on the tower template.
    [[nodiscard]] static float builtReach(const Tower& record, const std::string& hiredUnit, float extraRange = kExtraRange);
    /// The reach after the in-battle upgrade: more than now only where the lobby's range
    /// upgrade was bought and the tower is not upgraded yet.
    [[nodiscard]] float upgradedReach() const;
    /// Seconds from one shot to the next of a tower with this cooldown: shots leave only at
    /// the searches, so the cooldown is rounded up to the next one.
    [[nodiscard]] static float shotInterval(float cooldown);
    void UpdateTargetBug();

    static void describe(TypeBuilder<TowerScr>& t);

private:
    void engage(EnemyScr* candidate);
    void Shoot(EnemyScr& enemy);
    void LookAt(Vec3 point);
    void scaleRangeSprite();

    Ref<GameControllerScr> gcs;
    bool isUpgraded = false;
    Ref<GameObject> _barrel;
    bool warnedNoProjectile_ = false;
};

} // namespace gh
