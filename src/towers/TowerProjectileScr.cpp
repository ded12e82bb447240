/*
 * Carries one shot from its firing tower to an enemy and applies the damage there. SetTarget fixes
 * the enemy and copies the tower's upgrade and type, start loads the projectile record for the
 * copied tower kind, and each update runs Move, which closes in until hit can act. The remembered
 * tower values choose the damage bonus, while the tower record copied into the shot chooses the
 * effect. A missing catalogue, record or enemy ends the flight without damage.
 */
#include "towers/TowerProjectileScr.h"

#include "battle/BattleStatsScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "enemies/BugComp.h"
#include "enemies/EnemyScr.h"
#include "enemies/HumanoidComp.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"
#include "towers/TowerScr.h"

namespace gh {

namespace {
constexpr float kSlowDuration = 3;  // seconds
constexpr float kSlowAmount = 0.8f; // world units per second
constexpr float kTeslaRadius = 3;   // around the target, in the plane
constexpr float kBugRadius = 1.5f;
} // namespace

// Set towerParent before calling this: the copy is taken through that reference, and without it
// the shot keeps type -1 and gets no bonus.
void TowerProjectileScr::SetTarget(Ref<GameObject> enemy) {
    target = std::move(enemy);
    rememberTower();
}

// When the tower no longer resolves, the old values stay untouched, so Move can call this every
// frame.
void TowerProjectileScr::rememberTower() {
    if (TowerScr* t = towerParent.get()) {
        towerUpgradeCount = t->upgradeCount;
        towerType = t->selfType;
    }
}

void TowerProjectileScr::start() {
    rememberTower();
    GameControllerScr* catalogue = scene().findFirst<GameControllerScr>();
    if (!catalogue) {
        log().error("TOWERS: " + logBracket() + " no GameControllerScr in the scene: the shot is dropped");
        scene().destroy(gameObject());
        return;
    }
    gcs = catalogue->gameObject().refTo(catalogue);
    const TowerProjectile* record = catalogue->findProjectile(selfTower.type);
    if (!record) {
        scene().destroy(gameObject()); // the catalogue logged the missing record
        return;
    }
    // Needs selfTower filled in beforehand, since its type picked the record. Any damage set on
    // the shot earlier is overwritten below.
    selfProjectile = *record;
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = selfProjectile.sprite;
    damage = selfProjectile.damage;
}

void TowerProjectileScr::update() { Move(); }

void TowerProjectileScr::Move() {
    // Destruction is deferred, so a shot already spent or dropped by start must not fly or hit
    // again.
    if (gameObject().isDestroying()) return;
    GameObject* enemy = target.get();
    auto* enemyScr = enemy ? enemy->getComponent<EnemyScr>() : nullptr;
    if (!enemy || enemy->isDestroying() || (enemyScr && enemyScr->isGone())) {
        scene().destroy(gameObject());
        return;
    }
    rememberTower();
    const Vec3 to = enemy->transform().position();
    const Vec3 at = transform().position();
    // The hit test comes before the move: a shot arriving within reach hits on the next frame.
    if (planarDistance(at, to) < kHitDistance) {
        hit(*enemy);
        return;
    }
    const Vec2 d{to.x - at.x, to.y - at.y};
    const float dist = d.length();
    const float step = selfProjectile.speed * time().deltaTime();
    // The step is capped at the enemy's position, so a fast shot cannot overshoot. With speed 5
    // and a 0.02 s frame the step is 0.1, a quarter of the way at distance 0.4. The hit test above
    // keeps dist from being zero here.
    const Vec2 next = step >= dist ? to.xy() : at.xy() + d * (step / dist);
    transform().setPosition({next.x, next.y, 0});
}

// Only an upgrade count of exactly 1 earns the upgrade bonus: a base of 10 becomes 20 for
// SMG_TOWER and TESLA_TOWER, and 15 for GL_TOWER.
float TowerProjectileScr::hitDamage(float damage, int towerType, int upgradeCount, const std::string& hiredUnit) {
    if (upgradeCount == 1) {
        switch (towerType) {
        case TowerType::SMG_TOWER:
            damage *= 2;
            break;
        case TowerType::GL_TOWER:
            damage += damage * 0.5f;
            break;
        case TowerType::TESLA_TOWER:
            damage *= 2;
            break;
        default:
            break;
        }
    }
    // Independent of the upgrade count: a base of 10 becomes 30 with UnitVega5 and 40 with
    // UnitEta10; other units leave it at 10.
    if (towerType == TowerType::MTF_UNIT) {
        if (hiredUnit == PrefKeys::UnitVega5)
            damage += 2 * damage;
        else if (hiredUnit == PrefKeys::UnitEta10)
            damage += damage + 2 * damage;
    }
    return damage;
}

void TowerProjectileScr::hit(GameObject& enemy) {
    // The bonuses come from the firing tower as it is now, or as it was last seen.
    const int firedBy = towerType;
    // Overwrites the shot's own damage, so hit must run once per shot: a second pass would apply
    // the bonus again.
    damage = hitDamage(damage, firedBy, towerUpgradeCount,
                       firedBy == TowerType::MTF_UNIT ? prefs().getString(PrefKeys::MtfUnit) : std::string());

    auto* humanoid = enemy.getComponent<HumanoidComp>();
    auto* bug = enemy.getComponent<BugComp>();
    const BattleStatsScr::HitScope counted(scene(), selfTower.type);
    switch (selfTower.type) {
    case TowerType::SMG_TOWER:
    case TowerType::GL_TOWER:
    case TowerType::MTF_UNIT:
        if (humanoid) humanoid->StartSlow(kSlowDuration, kSlowAmount);
        if (auto* e = enemy.getComponent<EnemyScr>()) e->TakeDamage(damage);
        break;
    case TowerType::VRK_489:
        // A target without BugComp takes nothing, yet the shot is still used up.
        if (bug) bug->AOEDamageBugs(kBugRadius, damage);
        break;
    case TowerType::TESLA_TOWER:
        if (humanoid) humanoid->AOEDamage(kTeslaRadius, damage);
        // Still centred on the target when the first area has killed it: removal waits for
        // the end of the frame.
        if (bug) bug->AOEDamageBugs(kBugRadius, damage);
        break;
    default:
        break;
    }
    scene().destroy(gameObject());
}

void TowerProjectileScr::describe(TypeBuilder<TowerProjectileScr>& t) {
    t.field("target", &TowerProjectileScr::target)
        .field("selfProjectile", &TowerProjectileScr::selfProjectile)
        .field("selfTower", &TowerProjectileScr::selfTower)
        .field("gcs", &TowerProjectileScr::gcs)
        .field("damage", &TowerProjectileScr::damage)
        .field("towerParent", &TowerProjectileScr::towerParent)
        .method("Move", &TowerProjectileScr::Move);
}

} // namespace gh
