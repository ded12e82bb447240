/*
 * Moves a unit member between its post and a beaten droid, deciding anew in each fixed step.
 * SetTarget() refreshes the target first, then GetStartPos picks the way: true walks the member
 * back to _startPos, false sends it after the droid while that enemy's Health is 0 or less. In
 * reach, it starts TakeDamage() on the droid, which sets GetStartPos again once the strike lands.
 * StopRotateAtStartPos keeps LookAt() from turning a member that stands at its post.
 */
#include "enemies/MTFScr.h"

#include "enemies/EnemyScr.h"
#include "enemies/UndyingDroid.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"
#include "towers/TowerScr.h"

#include <cmath>

namespace gh {

namespace {
constexpr float kStrikeReach = 0.1f; // world units, in the plane

/// Moves x and y toward the goal by at most `step` without overshooting; z goes to 0.
Vec3 stepToward(Vec3 from, Vec3 goal, float step) {
    float dx = goal.x - from.x, dy = goal.y - from.y;
    float d = std::hypot(dx, dy);
    if (d <= step || d <= 0) return {goal.x, goal.y, 0};
    // From (0, 0) to (3, 4) with step 1, d is 5 and the result is (0.6, 0.8, 0).
    return {from.x + dx / d * step, from.y + dy / d * step, 0};
}
} // namespace

void MTFScr::start() { _startPos = transform().position(); }

void MTFScr::SetTarget() {
    // Called every fixed step and the list rarely changes: it is written again only from
    // the first droid that differs.
    size_t n = 0;
    for (Component* c : scene().componentsOfType(typeid(UndyingDroid))) {
        auto* droid = static_cast<UndyingDroid*>(c);
        if (!droid->isActiveAndEnabled() || droid->gameObject().isDestroying()) continue;
        if (n < PreTarget.size() && PreTarget[n].get() == droid) {
            ++n;
            continue;
        }
        // With A, B, C kept and only A, C found, C differs at n = 1: the list is cut to A and C is
        // added. The last droid listed becomes Target.
        PreTarget.resize(n);
        PreTarget.push_back(droid->gameObject().refTo(droid));
        ++n;
    }
    PreTarget.resize(n);
    if (PreTarget.empty())
        Target = {};
    else if (Target.get() != PreTarget.back().get())
        Target = PreTarget.back();
}

void MTFScr::fixedUpdate() {
    SetTarget();
    const float step = Speed * time().fixedDeltaTime();
    EnemyScr* enemy = nullptr;
    if (UndyingDroid* droid = Target.get()) {
        // Holding the shared life keeps its address from being reused, so a new target cannot pass
        // for the old one.
        if (found_.targetLife != Target.life() || !found_.targetEnemy) {
            found_.targetEnemy = droid->gameObject().getComponent<EnemyScr>();
            found_.targetLife = Target.life();
        }
        enemy = found_.targetEnemy;
    }

    if (GetStartPos || !enemy) {
        transform().setPosition(stepToward(transform().position(), _startPos, step));
        if (!found_.tower) found_.tower = gameObject().getComponent<TowerScr>();
        if (!found_.tower || !found_.tower->target) LookAt(_startPos);
    } else if (enemy->selfEnemy.Health <= 0) {
        // Cleared before LookAt(), which would otherwise return without turning.
        StopRotateAtStartPos = false;
        Target->FightingMTF = gameObject().refTo(this);
        Vec3 droidPos = Target->transform().position();
        if (planarDistance(transform().position(), droidPos) >= kStrikeReach)
            transform().setPosition(stepToward(transform().position(), droidPos, step));
        LookAt(droidPos);
        // Measured again after the move: a member 0.13 away that walks 0.04 strikes in the same
        // step.
        if (planarDistance(transform().position(), droidPos) < kStrikeReach) Target->startRoutine(Target->TakeDamage());
    } else {
        // A droid with health left cancels the order, so the member has to be sent again.
        GetStartPos = true;
    }

    if ((transform().position() - _startPos).sqrLength() < 1e-10f) StopRotateAtStartPos = true;
}

void MTFScr::GoToUDBtn() { GetStartPos = false; }

void MTFScr::LookAt(Vec3 point) {
    if (StopRotateAtStartPos) return;
    Vec3 here = transform().position();
    // A point straight above gives 90 - 90 = 0 degrees, one to the right gives -90.
    transform().setRotation(std::atan2(point.y - here.y, point.x - here.x) * kRadToDeg - 90.f);
}

void MTFScr::describe(TypeBuilder<MTFScr>& t) {
    t.field("PreTarget", &MTFScr::PreTarget)
        .field("Target", &MTFScr::Target)
        .field("Speed", &MTFScr::Speed)
        .field("_startPos", &MTFScr::_startPos)
        .field("GetStartPos", &MTFScr::GetStartPos)
        .field("StopRotateAtStartPos", &MTFScr::StopRotateAtStartPos)
        .method("SetTarget", &MTFScr::SetTarget)
        .method("GoToUDBtn", &MTFScr::GoToUDBtn);
}

} // namespace gh
