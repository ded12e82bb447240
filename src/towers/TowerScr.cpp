#include "towers/TowerScr.h"

#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "enemies/BugComp.h"
#include "enemies/EnemyScr.h"
#include "enemies/HumanoidComp.h"
#include "enemies/MTFScr.h"
#include "runtime/Animator.h"
#include "runtime/AudioSource.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"
#include "towers/TargetRoster.h"
#include "towers/TowerProjectileScr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gh {

namespace {

constexpr float kSearchInterval = 0.1f; // seconds of game time between target searches
// Frame times summed in floats leave a residue of about 1e-6 s: a cooldown of exactly two
// search intervals must still be over at the second search, not wait for a third.
constexpr float kCooldownSlack = 1e-4f; // seconds
constexpr const char* kBarrelTrigger = "AT Turret";

/// Looks of the hired response unit.
struct UnitLooks {
    const char* unit;
    float extraRanges; // multiples of extraRange added to the record's range
    float extraSpeed;  // added to the member's walking speed
    const char* sprite;
    float volume;
};
constexpr UnitLooks kUnits[] = {
    {PrefKeys::UnitNu7, 0, 0, "TowerSprites/Nu-7", 0.05f},
    {PrefKeys::UnitVega5, 1, 0.5f, "TowerSprites/Vega-5", 0.1f},
    {PrefKeys::UnitEta10, 3, 0.25f, "TowerSprites/Eta-10", 0.1f},
};

} // namespace

// =============================================================================================
// [SECTION] start
// =============================================================================================

void TowerScr::start() {
    GameControllerScr* catalogue = scene().findFirst<GameControllerScr>();
    if (!catalogue) {
        log().error("TOWERS: " + logBracket() + " no GameControllerScr in the scene: the tower stays idle");
        return;
    }
    gcs = catalogue->gameObject().refTo(catalogue);
    const Tower* record = catalogue->findTower(selfType);
    if (!record) return; // the catalogue logged the missing record
    selfTower = *record;

    paramNameDmg = selfTower.paramNameDmg;
    checkParamRange = prefs().getInt(selfTower.paramNameRange, 0);

    gameObject().setTag(selfTower.whichTag);
    auto* sr = gameObject().getComponent<SpriteRenderer>();
    if (sr) sr->sprite = selfTower.spr;
    auto* audio = gameObject().getComponent<AudioSource>();
    if (audio) audio->clip = selfTower.fireSound;

    range = selfTower.range;

    if (selfType == TowerType::TESLA_TOWER && _barrel) {
        _barrel->transform().setLocalPosition({0.03f, 0.1f, 0});
        if (auto* barrelSprite = _barrel->getComponent<SpriteRenderer>()) barrelSprite->color = Color::from255(236, 232, 180, 255);
    }

    if (selfType == TowerType::MTF_UNIT) {
        if (_barrel) {
            _barrel->transform().setLocalPosition({0.3f, 0.42f, 0});
            // The soldiers' pictures carry their own rifles; the turret barrel, a gun longer
            // than the soldier and half a unit off to the side, would float beside the squad.
            _barrel->setActive(false);
        }
        MTFScr& member = gameObject().addComponent<MTFScr>();
        const std::string unit = prefs().getString(PrefKeys::MtfUnit);
        range = builtReach(selfTower, unit, extraRange);
        for (const UnitLooks& u : kUnits) {
            if (unit != u.unit) continue;
            member.Speed += u.extraSpeed;
            if (sr) sr->sprite = resources().loadSprite(u.sprite);
            if (audio) audio->volume = u.volume;
        }
    }

    scaleRangeSprite();
    if (spriteOfRange) spriteOfRange->setActive(false);

    checkParamDmg = prefs().getInt(paramNameDmg, 0);

    if (selfType == TowerType::VRK_489)
        invokeRepeating([this] { UpdateTargetBug(); }, 0, kSearchInterval);
    else
        invokeRepeating([this] { UpdateTargetHumanoid(); }, 0, kSearchInterval);
}

float TowerScr::builtReach(const Tower& record, const std::string& hiredUnit, float extraRange) {
    if (record.type == TowerType::MTF_UNIT)
        for (const UnitLooks& u : kUnits)
            if (hiredUnit == u.unit) return record.range + u.extraRanges * extraRange;
    return record.range;
}

float TowerScr::shotInterval(float cooldown) {
    const float searches = std::ceil((cooldown - kCooldownSlack) / kSearchInterval);
    return std::max(1.f, searches) * kSearchInterval;
}

float TowerScr::upgradedReach() const {
    if (checkParamRange != 1 || upgradeCount != 0 || isUpgraded) return range;
    return range + (selfType == TowerType::TESLA_TOWER ? range / 3 : extraRange);
}

void TowerScr::scaleRangeSprite() {
    // The range circle is drawn so that a scale of 4 x r shows the reach r.
    if (spriteOfRange) spriteOfRange->transform().setLocalScale({4 * range, 4 * range, 0});
}

// =============================================================================================
// [SECTION] every frame
// =============================================================================================

void TowerScr::update() {
    if (checkParamRange == 1 && upgradeCount == 1 && !isUpgraded) {
        range += selfType == TowerType::TESLA_TOWER ? range / 3 : extraRange;
        scaleRangeSprite();
        isUpgraded = true;
    }
    if (selfTower.currcooldown > 0) selfTower.currcooldown -= time().deltaTime();
}

// =============================================================================================
// [SECTION] target searches
// =============================================================================================

namespace {

TargetRoster& humanoids() {
    static TargetRoster roster(typeid(HumanoidComp));
    return roster;
}
TargetRoster& bugs() {
    static TargetRoster roster(typeid(BugComp));
    return roster;
}

/// Whether the offset (dx, dy) lies within `range`, as `std::hypot(dx, dy) <= range` (or `<`)
/// says. Only near the circle's edge is hypot itself asked: elsewhere the squares, exact in
/// double, decide with a margin far wider than any hypot's error of a few units in the last
/// place.
bool withinReach(float dx, float dy, float range, bool inclusive) {
    constexpr double kMargin = 0x1p-18;
    const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    const double r2 = static_cast<double>(range) * range;
    if (range >= 0 && d2 < r2 * (1 - kMargin)) return true;
    if (range >= 0 && d2 > r2 * (1 + kMargin) && d2 < std::numeric_limits<double>::infinity()) return false;
    const float d = std::hypot(dx, dy);
    return inclusive ? d <= range : d < range;
}

/// The last enemy of the roster, in scene order, that is within reach and passes the test.
/// `inclusive` takes an enemy at exactly `range`.
template <class Qualifies>
EnemyScr* lastInReach(Scene& scene, TargetRoster& roster, Vec3 self, float range, bool inclusive, Qualifies qualifies) {
    roster.refresh(scene);
    const std::vector<TargetRoster::Entry>& entries = roster.entries();
    const std::vector<TargetRoster::Spot>& spots = roster.spots();
    const auto enemyOf = [](const TargetRoster::Entry& e) { return e.enemy ? e.enemy : e.addOn->gameObject().getComponent<EnemyScr>(); };
    // The distance in the plane is at least each of |dx| and |dy|: the roster leaves out the
    // enemies outside the square around the tower without computing it.
    const long found = roster.lastWithin(self.x, self.y, range, [&](size_t i) {
        const TargetRoster::Entry& e = entries[i];
        if (!e.addOn->isActiveAndEnabled()) return false;
        EnemyScr* enemy = enemyOf(e);
        if (!enemy || enemy->isGone() || !qualifies(*enemy)) return false;
        // planarDistance(), the distance of the rules, is this hypot.
        const TargetRoster::Spot p = spots[i];
        return withinReach(p.x - self.x, p.y - self.y, range, inclusive);
    });
    return found < 0 ? nullptr : enemyOf(entries[static_cast<size_t>(found)]);
}

} // namespace

void TowerScr::UpdateTargetHumanoid() {
    // The last qualifying enemy in scene order wins; nearness does not count.
    engage(lastInReach(scene(), humanoids(), transform().position(), range, true, [](const EnemyScr& e) { return e.Speed > 0; }));
}

void TowerScr::UpdateTargetBug() {
    engage(lastInReach(scene(), bugs(), transform().position(), range, false, [](const EnemyScr&) { return true; }));
}

void TowerScr::engage(EnemyScr* candidate) {
    if (!candidate) {
        target.reset();
        return;
    }
    target = candidate->gameObject().ref();
    if (selfTower.currcooldown <= kCooldownSlack) Shoot(*candidate);
    // The shot leaves before the turn.
    if (selfTower.needToRotate) LookAt(candidate->transform().position());
}

// =============================================================================================
// [SECTION] firing
// =============================================================================================

void TowerScr::Shoot(EnemyScr& enemy) {
    if (auto* audio = gameObject().getComponent<AudioSource>()) audio->play();
    selfTower.currcooldown = selfTower.cooldown;
    if (!projectile) {
        if (!warnedNoProjectile_) log().error("TOWERS: " + logBracket() + " TowerScr.projectile is not set: the tower fires nothing");
        warnedNoProjectile_ = true;
        return;
    }
    GameObject& shot = scene().instantiate(*projectile.root, nullptr, false);
    auto* p = shot.getComponent<TowerProjectileScr>();
    if (!p) {
        if (!warnedNoProjectile_) log().error("TOWERS: " + logBracket() + " the projectile template has no TowerProjectileScr");
        warnedNoProjectile_ = true;
        scene().destroy(shot);
        return;
    }
    p->towerParent = gameObject().refTo(this);
    p->selfTower = selfTower;
    shot.transform().setPosition(transform().position());
    p->SetTarget(enemy.gameObject().ref());

    if (selfType != TowerType::VRK_489 && _barrel)
        if (auto* anim = _barrel->getComponent<Animator>()) anim->setTrigger(kBarrelTrigger);
}

void TowerScr::LookAt(Vec3 point) {
    const Vec3 self = transform().position();
    // The tower's own +y axis (its barrel) points at the point.
    transform().setRotation(std::atan2(point.y - self.y, point.x - self.x) * kRadToDeg - 90);
}

void TowerScr::describe(TypeBuilder<TowerScr>& t) {
    t.field("projectile", &TowerScr::projectile)
        .field("gcs", &TowerScr::gcs)
        .field("selfTower", &TowerScr::selfTower)
        .field("selfType", &TowerScr::selfType)
        .field("spriteOfRange", &TowerScr::spriteOfRange)
        .field("target", &TowerScr::target)
        .field("upgradeCount", &TowerScr::upgradeCount)
        .field("endUpgradeCount", &TowerScr::endUpgradeCount)
        .field("range", &TowerScr::range)
        .field("extraRange", &TowerScr::extraRange)
        .field("checkParamDmg", &TowerScr::checkParamDmg)
        .field("checkParamRange", &TowerScr::checkParamRange)
        .field("paramNameDmg", &TowerScr::paramNameDmg)
        .field("isUpgraded", &TowerScr::isUpgraded)
        .field("_barrel", &TowerScr::_barrel)
        .method("UpdateTargetHumanoid", &TowerScr::UpdateTargetHumanoid)
        .method("UpdateTargetBug", &TowerScr::UpdateTargetBug);
}

} // namespace gh
