#include "enemies/EnemyScr.h"

#include "battle/BattleFeedbackScr.h"
#include "battle/BattleStatsScr.h"
#include "battle/GameManagerScr.h"
#include "core/UnitTypes.h"
#include "enemies/BugComp.h"
#include "enemies/EnemySpawnScr.h"
#include "enemies/HumanoidComp.h"
#include "enemies/UndyingDroid.h"
#include "runtime/Canvas.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gh {

// =============================================================================================
// [SECTION] start
// =============================================================================================

void EnemyScr::start() {
    ess = nullptr;
    if (auto* spawner = scene().findFirst<EnemySpawnScr>()) ess = spawner->gameObject().refTo(spawner);
    anim = nullptr;
    if (auto* a = gameObject().getComponent<Animator>()) anim = gameObject().refTo(a);

    if (!selfEnemy.animString.empty()) {
        if (anim) anim->setTrigger(selfEnemy.animString);
    } else {
        if (anim) anim->removeController();
        log().info("Controller is null");
        if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = selfEnemy.spr;
    }

    // A record without a tag (a template left at its defaults) keeps the template's own tag.
    if (!selfEnemy.whichTag.empty()) gameObject().setTag(selfEnemy.whichTag);

    wayPointsParent = nullptr;
    if (GameObject* parent = scene().find("WayPoints" + std::to_string(_wayType))) wayPointsParent = parent->ref();
    GetWayPoints();
    if (_wayPoints.empty())
        log().error("ENEMIES: " + logBracket() + " no active route \"WayPoints" + std::to_string(_wayType) +
                    "\" with points; the enemy stays where it was spawned");

    switch (selfEnemy.type) {
    case EnemyType::bug:
        gameObject().addComponent<BugComp>();
        // This kind shows no health bar.
        if (auto* canvas = gameObject().getComponentInChildren<Canvas>()) canvas->gameObject().setActive(false);
        break;
    case EnemyType::vrk058:
        gameObject().addComponent<BugComp>();
        gameObject().addComponent<HumanoidComp>();
        break;
    case EnemyType::UndyingDroid: {
        gameObject().addComponent<HumanoidComp>();
        auto& droid = gameObject().addComponent<UndyingDroid>();
        droid.Ess = ess;
        break;
    }
    default:
        gameObject().addComponent<HumanoidComp>();
        break;
    }

    currHP = _healthToStandUp = selfEnemy.Health;
    Speed = selfEnemy.startSpeed;
}

void EnemyScr::GetWayPoints() {
    if (!wayPointsParent) return;
    GameObject& parent = *wayPointsParent;
    for (size_t i = 0; i < parent.childCount(); ++i)
        _wayPoints.push_back(parent.child(i)->ref());
}

// =============================================================================================
// [SECTION] walking
// =============================================================================================

void EnemyScr::fixedUpdate() { Move(); }

void EnemyScr::update() {
    // A hit shows as a short tint that fades back to the sprite's own colours. Without one to
    // show there is nothing to do until the next hit (TakeDamage() resumes the updates).
    if (hitFlashLeft_ <= 0) {
        pauseUpdate();
        return;
    }
    hitFlashLeft_ = std::max(0.f, hitFlashLeft_ - time().deltaTime());
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) {
        const float t = hitFlashSeconds > 0 ? hitFlashLeft_ / hitFlashSeconds : 0.f;
        sr->color = Color::lerp(Color{1, 1, 1, sr->color.a}, Color{hitFlashColor.r, hitFlashColor.g, hitFlashColor.b, sr->color.a}, t);
    }
    if (hitFlashLeft_ <= 0) pauseUpdate();
}

namespace {
bool vanished(const Ref<GameObject>& point) { return !point || point->isDestroying(); }
} // namespace

inline bool EnemyScr::isTargetKept() const {
    return kept_.index == wayIndex && kept_.list == _wayPoints.data() && kept_.size == _wayPoints.size() &&
           kept_.epoch == gameObject().scene()->landmarkEpoch();
}

// The heading's arc tangent is worked out only when something looks at the enemy's rotation.
inline void EnemyScr::turnFrom(Vec3 here, Vec3 target) { transform().setRotationToward(target.x - here.x, target.y - here.y, -270.f); }

void EnemyScr::Move() {
    if (isGone() || _wayPoints.empty() || wayIndex < 0) return;

    Vec3 target = kept_.at;
    if (!isTargetKept()) {
        // A point removed while the enemy walks to it is skipped; with none left ahead the
        // enemy has nowhere further to go and leaves the field where it stands.
        while (wayIndex < static_cast<int>(_wayPoints.size()) && vanished(_wayPoints[wayIndex]))
            ++wayIndex;
        if (wayIndex >= static_cast<int>(_wayPoints.size())) {
            LeaveField();
            return;
        }
        target = readTarget();
    }
    const Vec3 here = transform().position();
    const Vec3 direction = (target - here).normalized();
    transform().setPosition(here + direction * (Speed * Time::kFixedStep));
    // Read back rather than taken as given: under a parent the stored local position may round.
    const Vec3 now = transform().position();

    if (distance(now, target) > whichDistance) {
        turnFrom(now, target);
        return;
    }
    if (wayIndex == static_cast<int>(_wayPoints.size()) - 1) {
        LeaveField();
        return;
    }
    ++wayIndex;
    if (!vanished(_wayPoints[wayIndex])) turnFrom(now, readTarget());
}

Vec3 EnemyScr::readTarget() {
    GameObject& point = *_wayPoints[wayIndex];
    // A move of the point or of a parent, or its removal, makes the kept position stale.
    for (GameObject* o = &point; o; o = o->parent())
        o->transform().watch(Transform::Watcher::Landmark);
    kept_ = {_wayPoints.data(), _wayPoints.size(), wayIndex, scene().landmarkEpoch(), point.transform().position()};
    return kept_.at;
}

void EnemyScr::LeaveField() {
    if (ess) ess->EnemiesAlive -= 1;
    BattleFeedbackScr::enemyLeft(scene(), transform().position());
    scene().destroy(gameObject());
    if (auto* gm = GameManagerScr::Instance.get()) {
        gm->MinusLive();
        gm->UpdateText();
    }
}

void EnemyScr::Rotate(Vec3 target) { turnFrom(transform().position(), target); }

// =============================================================================================
// [SECTION] health
// =============================================================================================

void EnemyScr::TakeDamage(float damage) {
    // Killed or departed: the enemy is gone for the rest of the game, even in the frame in which
    // its object is still waiting for removal.
    if (isGone()) return;
    if (!std::isfinite(damage)) {
        log().error("ENEMIES: " + logBracket() + " damage " + std::to_string(damage) + " is not a number; the hit is ignored");
        return;
    }

    float oldHealth = selfEnemy.Health;
    selfEnemy.Health -= damage;
    currHP = selfEnemy.Health;
    BattleStatsScr::healthLost(oldHealth, selfEnemy.Health);
    UpdateHealthBar(oldHealth);
    if (damage > 0) {
        hitFlashLeft_ = hitFlashSeconds;
        resumeUpdate();
        if (auto* sr = gameObject().getComponent<SpriteRenderer>())
            sr->color = Color{hitFlashColor.r, hitFlashColor.g, hitFlashColor.b, sr->color.a};
    }

    if (selfEnemy.Health > 0) return;

    if (selfEnemy.type == EnemyType::UndyingDroid) {
        // Damage never kills the droid: it goes down, and every further hit while it is down
        // starts a further pause.
        if (!_isDead)
            if (auto* droid = gameObject().getComponent<UndyingDroid>()) droid->startRoutine(droid->PauseOfSpeed());
        return;
    }
    if (_isDead) return;
    _isDead = true;
    if (auto* gm = GameManagerScr::Instance.get()) {
        gm->GameMoney += selfEnemy.bounty;
        gm->UpdateText();
    }
    if (ess) ess->EnemiesAlive -= 1;
    BattleFeedbackScr::enemyDown(scene(), transform().position(), selfEnemy.bounty);
    scene().destroy(gameObject());
}

void EnemyScr::UpdateHealthBar(float oldHealth) {
    if (!healthBar) return;
    // The bar moves in whole health units and drops by at least one unit per hit: it ends at
    // old - k with k the smallest whole number of at least 1 that reaches the new health.
    float newHealth = selfEnemy.Health;
    double gap = static_cast<double>(oldHealth) - static_cast<double>(newHealth);
    double k = gap > 1 ? std::ceil(gap) : 1;
    // Single-step corrections for float rounding of the subtraction (never a loop: huge hits
    // would not terminate).
    if (k > 1 && oldHealth - static_cast<float>(k - 1) <= newHealth) k -= 1;
    if (oldHealth - static_cast<float>(k) > newHealth) k += 1;
    float v = oldHealth - static_cast<float>(k);

    float fill = selfEnemy.MaxHealth > 0 ? v / selfEnemy.MaxHealth : 0;
    healthBar->setFillAmount(fill);
    healthBar->color = Color::lerp(NoHPCol, FullHPCol, healthBar->fillAmount());
}

void EnemyScr::StandUp() {
    selfEnemy.Health = selfEnemy.MaxHealth;
    Speed = selfEnemy.startSpeed;
}

bool EnemyScr::isGone() const { return _isDead || gameObject().isDestroying(); }

void EnemyScr::describe(TypeBuilder<EnemyScr>& t) {
    t.field("wayIndex", &EnemyScr::wayIndex)
        .field("_wayPoints", &EnemyScr::_wayPoints)
        .field("wayPointsParent", &EnemyScr::wayPointsParent)
        .field("selfEnemy", &EnemyScr::selfEnemy)
        .field("Speed", &EnemyScr::Speed)
        .field("whichDistance", &EnemyScr::whichDistance)
        .field("currHP", &EnemyScr::currHP)
        .field("_healthToStandUp", &EnemyScr::_healthToStandUp)
        .field("NoHPCol", &EnemyScr::NoHPCol)
        .field("FullHPCol", &EnemyScr::FullHPCol)
        .field("healthBar", &EnemyScr::healthBar)
        .field("hitFlashColor", &EnemyScr::hitFlashColor)
        .field("hitFlashSeconds", &EnemyScr::hitFlashSeconds)
        .field("_wayType", &EnemyScr::_wayType)
        .field("ess", &EnemyScr::ess)
        .field("_isDead", &EnemyScr::_isDead)
        .field("anim", &EnemyScr::anim)
        .method("Move", &EnemyScr::Move)
        .method("TakeDamage", &EnemyScr::TakeDamage)
        .method("StandUp", &EnemyScr::StandUp)
        .method("GetWayPoints", &EnemyScr::GetWayPoints);
}

} // namespace gh
