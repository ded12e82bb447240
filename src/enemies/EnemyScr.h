#pragma once
// An enemy: walks its route in the fixed step, turns toward the point it walks to, keeps its
// health and health bar, and ends killed (paying its bounty) or leaving at its route's end
// (costing a life). The undying droid is never killed by damage.

#include "core/Enemy.h"
#include "runtime/Animator.h"
#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace gh {

class EnemySpawnScr;

namespace WayType {
enum : int { First = 0, Second = 1, Third = 2, Fourth = 3, Figth = 4, Sixth = 5 };
}

class EnemyScr : public Component {
    // What every step and every target search reads comes first, in few cache lines: a battle
    // walks thousands of enemies in each step.
    // The world position of the point walked to, kept while it stays what it was: the same
    // list (its buffer and length: `_wayPoints` is only ever replaced, loaded or added to,
    // never rewritten in place), the same index, and nothing about the route moved or went
    // since (the scene's landmark epoch). The list itself is not read: thousands of enemies,
    // each with its own copy of a long route, would miss the cache at every step.
    struct KeptPoint {
        const Ref<GameObject>* list = nullptr;
        size_t size = 0;
        int index = -1;
        std::uint64_t epoch = 0;
        Vec3 at{};
    };
    KeptPoint kept_;

public:
    int wayIndex = 0;
    float Speed = 0;             // world units per second
    float whichDistance = 0.05f; // a point counts as reached this close (world units)
    bool _isDead = false;
    // Replaced, loaded or added to as a whole; an entry rewritten in place is not seen before
    // the enemy next reads its route.
    std::vector<Ref<GameObject>> _wayPoints;
    Ref<GameObject> wayPointsParent;
    Enemy selfEnemy;
    float currHP = 0;
    float _healthToStandUp = 0;
    Color NoHPCol{0.9f, 0.15f, 0.1f, 1};
    Color FullHPCol{0.2f, 0.85f, 0.25f, 1};
    Ref<Image> healthBar;
    int _wayType = WayType::First;
    Ref<EnemySpawnScr> ess;
    Ref<Animator> anim;

    Color hitFlashColor{1, 0.55f, 0.5f, 1}; // tint of a hit, fading back to white
    float hitFlashSeconds = 0.12f;          // game time

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void Move();
    void TakeDamage(float damage);
    void StandUp();
    void Rotate(Vec3 target);
    void GetWayPoints();
    /// True once the enemy was killed or left the field: it takes no further hit.
    [[nodiscard]] bool isGone() const;

    static void describe(TypeBuilder<EnemyScr>& t);

private:
    /// Reached the end of the route: costs a life and removes the enemy.
    void LeaveField();
    /// Rotate() from a position already known to be the enemy's own.
    void turnFrom(Vec3 here, Vec3 target);
    /// Moves the bar down from the health before the hit, in whole units.
    void UpdateHealthBar(float oldHealth);

    [[nodiscard]] inline bool isTargetKept() const;
    /// Reads the point walked to (a present one) and keeps its world position.
    Vec3 readTarget();

    float hitFlashLeft_ = 0;
};

} // namespace gh
