// Enemies: start-up by kind, walking the route, damage, the health bar, death and leaving.

#include "EnemiesFixture.h"

#include "core/UnitTypes.h"
#include "enemies/BugComp.h"
#include "enemies/HumanoidComp.h"
#include "enemies/UndyingDroid.h"
#include "runtime/Animator.h"
#include "runtime/Canvas.h"
#include "runtime/Image.h"
#include "runtime/SpriteRenderer.h"

#include <cmath>
#include <functional>

namespace gh::test {
namespace {

// Starts enemies cloned from the shipped templates on small routes and checks them from start-up
// to removal. Starting turns the catalogue record into add-ons, tag, health and speed; Move then
// takes fixed steps toward the current way point, and reaching the last one costs a life.
// TakeDamage lowers health, redraws the bar and, at zero, pays the bounty or puts a droid down. A
// removed enemy counts as gone at once but exists until the frame ends, so several tests act on it
// in that gap. Money, lives and EnemiesAlive are shared through the fixture.
class EnemyTest : public EnemiesFixture {};

/// Index of the first component of type T on the object, or -1.
template <class T> int componentIndex(const GameObject& o) {
    // The list keeps the order in which components were added, which getComponent alone would not
    // reveal.
    const auto& list = o.components();
    for (size_t i = 0; i < list.size(); ++i)
        if (dynamic_cast<T*>(list[i].get())) return static_cast<int>(i);
    return -1;
}

// =============================================================================================
// [SECTION] start-up by kind
// =============================================================================================

TEST_F(EnemyTest, EachKindGetsItsAddOnsInOrderAndItsTag) {
    struct Case {
        int index;
        bool humanoid, bug, droid;
        const char* tag;
    };
    const Case cases[] = {
        {0, true, false, false, "Enemy"},    // humanoid
        {1, false, true, false, "BugEnemy"}, // bug
        {7, true, true, false, "BugEnemy"},  // vrk058: bug first, then humanoid
        {10, true, false, true, "Enemy"},    // undying droid: humanoid, then the droid
    };
    // Far enough away that no enemy arrives, although those of earlier cases keep walking while
    // later ones start.
    route(0, {{50, 0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EnemyScr& e = startedEnemy(c.index, {0, 0, 0});
        GameObject& o = e.gameObject();
        EXPECT_EQ(o.tag(), c.tag);
        EXPECT_EQ(componentIndex<HumanoidComp>(o) >= 0, c.humanoid);
        EXPECT_EQ(componentIndex<BugComp>(o) >= 0, c.bug);
        EXPECT_EQ(componentIndex<UndyingDroid>(o) >= 0, c.droid);
        // The order is compared only when both are present, since a missing component gives -1.
        if (c.humanoid && c.bug) {
            EXPECT_LT(componentIndex<BugComp>(o), componentIndex<HumanoidComp>(o));
        }
        if (c.droid) {
            EXPECT_LT(componentIndex<HumanoidComp>(o), componentIndex<UndyingDroid>(o));
            EXPECT_EQ(o.getComponent<UndyingDroid>()->Ess.get(), spawner);
        }
        // All three values come from the record at start: health twice, once for the bar and once
        // for standing up, and the walking speed.
        EXPECT_EQ(e.currHP, e.selfEnemy.Health);
        EXPECT_EQ(e._healthToStandUp, e.selfEnemy.Health);
        EXPECT_EQ(e.Speed, e.selfEnemy.startSpeed);
        EXPECT_EQ(e.ess.get(), spawner);
    }
}

TEST_F(EnemyTest, UnknownKindWalksAsAHumanoid) {
    route(0, {{50, 0, 0}});
    EnemyScr& e = spawnEnemy(0, {0, 0, 0});
    // The kind is read when the enemy starts, so it has to be changed between cloning and the
    // first frame.
    e.selfEnemy.type = 42;
    frames(1);
    EXPECT_NE(e.gameObject().getComponent<HumanoidComp>(), nullptr);
    EXPECT_EQ(e.gameObject().getComponent<BugComp>(), nullptr);
}

TEST_F(EnemyTest, AnimatedEnemyPlaysItsTriggerAndStillEnemyShowsItsSprite) {
    route(0, {{50, 0, 0}});
    EnemyScr& runner = startedEnemy(0, {0, 0, 0});
    EXPECT_EQ(runner.anim->currentTrigger(), "vrk019-2run");
    // Checked before the second enemy starts, because that one does log this line.
    EXPECT_FALSE(logged("Controller is null"));

    EnemyScr& still = startedEnemy(4, {0, 0, 0}); // VRK-1637-3A has no animation
    EXPECT_TRUE(logged("Controller is null"));
    EXPECT_FALSE(still.anim->animations);
    EXPECT_EQ(still.gameObject().getComponent<SpriteRenderer>()->sprite, catalogue->AllEnemies[4].spr);
    EXPECT_NE(still.gameObject().getComponent<SpriteRenderer>()->sprite, nullptr);
}

TEST_F(EnemyTest, BugKindShowsNoHealthBarButTakesDamage) {
    route(0, {{50, 0, 0}});
    EnemyScr& bug = startedEnemy(1, {0, 0, 0});
    // The true includes inactive children; without it the hidden canvas would not be found.
    auto* canvas = bug.gameObject().getComponentInChildren<Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->gameObject().activeSelf());
    // This bug has health 1, so half a point leaves it alive.
    bug.TakeDamage(0.5f);
    EXPECT_FLOAT_EQ(bug.selfEnemy.Health, 0.5f);
    EXPECT_FALSE(bug.isGone());
}

// =============================================================================================
// [SECTION] walking
// =============================================================================================

TEST_F(EnemyTest, WalksEachPointInTurnAndTurnsTowardTheNext) {
    route(0, {{1, 0, 0}, {1, 2, 0}, {1, 4, 0}});
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    // The starting frame may already have moved the enemy. Back at the origin, the single step
    // below can be computed exactly.
    e.transform().setPosition({0, 0, 0});
    e.Move();
    // Toward +x: atan2 gives 0, minus 270.
    EXPECT_NEAR(e.transform().position().x, 1.5f * 0.02f, 1e-6);
    EXPECT_FLOAT_EQ(e.transform().rotation(), -270.f);

    // At 1.5 units per second this is 2.25 units: 1 to the corner and about 1.25 of the 2 upward,
    // so the second point is not reached yet.
    seconds(1.5);
    EXPECT_EQ(e.wayIndex, 1);
    // Heading up (+y) now, about 90 - 270 (it reached the corner a little short of it).
    EXPECT_NEAR(e.transform().rotation(), -180.f, 2.f);
    EXPECT_NEAR(e.transform().position().x, 1.f, 0.05f);
}

TEST_F(EnemyTest, PointCountsAsReachedWithinTheThreshold) {
    // One step at 1.5 units/s is 0.03; the template's threshold is 0.05.
    struct Case {
        float pointX;
        int wayIndexAfter;
    };
    // The distance is measured after the step: 0.0799 - 0.03 = 0.0499 lies within 0.05, while
    // 0.0801 - 0.03 = 0.0501 does not.
    const Case cases[] = {{0.03f, 1}, {0.0799f, 1}, {0.0801f, 0}, {0.2f, 0}};
    route(0, {{0, 0, 0}, {0, 5, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointX);
        EnemyScr& e = startedEnemy(0, {0, 0, 0});
        // Moving the point of the shared route sets the distance of each case without building a
        // new route.
        e._wayPoints[0]->transform().setPosition({c.pointX, 0, 0});
        e.transform().setPosition({0, 0, 0});
        // The first point may lie at the enemy's feet in the starting frame and count as reached,
        // so the index is put back too.
        e.wayIndex = 0;
        e.Move();
        EXPECT_EQ(e.wayIndex, c.wayIndexAfter);
        scene().destroy(e.gameObject());
        frames(1);
    }
}

TEST_F(EnemyTest, EnemyLeavingAtLastPointCostsOneLife) {
    route(0, {{0.5f, 0, 0}});
    spawner->EnemiesAlive = 3;
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    Ref<EnemyScr> ref = refOf(e);
    // The point is 0.5 units away, about a third of a second at speed 1.5.
    seconds(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gm->LivesCount, 9);
    EXPECT_EQ(spawner->EnemiesAlive, 2);
    EXPECT_EQ(gm->GameMoney, 100); // no bounty
}

TEST_F(EnemyTest, EnemiesOfEachRouteLeaveAtTheirOwnLastPoint) {
    route(0, {{1, 0, 0}});
    route(2, {{0, 0.3f, 0}, {0, 0.6f, 0}}); // WayPoints2 for the third route
    // A further route that neither enemy belongs to; picking it by mistake would keep an enemy
    // walking and the test would fail.
    route(3, {{0, -9, 0}});
    EnemyScr& first = startedEnemy(0, {0, 0, 0}, 0);
    EnemyScr& third = startedEnemy(0, {0, 0, 0}, 2);
    EXPECT_EQ(third.wayPointsParent->name(), "WayPoints2");
    ASSERT_EQ(third._wayPoints.size(), 2u);
    Ref<EnemyScr> a = refOf(first), b = refOf(third);
    // Half a second covers 0.75 units: enough for the third route's 0.6, not for the first route's
    // 1.
    seconds(0.5);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    seconds(0.5);
    EXPECT_FALSE(a);
    // Both enemies left, each at the cost of one life from the 10 at the start.
    EXPECT_EQ(gm->LivesCount, 8);
}

TEST_F(EnemyTest, EnemyWithoutARouteStaysWhereItWasSpawned) {
    const size_t errorsBefore = errorCount();
    EnemyScr& e = startedEnemy(0, {2, 3, 0}, 1); // no WayPoints1 in the scene
    // The missing route is reported exactly once, when the enemy starts.
    EXPECT_EQ(errorCount(), errorsBefore + 1);
    seconds(1);
    EXPECT_TRUE(e._wayPoints.empty());
    EXPECT_EQ(e.transform().position(), Vec3(2, 3, 0));
    // An empty route must not count as finished, which would cost a life.
    EXPECT_EQ(gm->LivesCount, 10);
}

TEST_F(EnemyTest, RemovedPointIsSkippedAndTheEnemyGoesOnToTheNext) {
    GameObject& parent = route(0, {{3, 0, 0}, {0, 0.5f, 0}, {0, 9, 0}});
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    scene().destroy(*parent.child(0));
    // Gives the removal time to take effect and the enemy a step in which to notice it.
    frames(2);
    EXPECT_EQ(e.wayIndex, 1);
    seconds(0.5);
    EXPECT_EQ(e.wayIndex, 2);
    // An x near 0 shows that the enemy did not walk toward the vanished point at x = 3.
    EXPECT_NEAR(e.transform().position().x, 0, 0.05f);
    EXPECT_GT(e.transform().position().y, 0.5f);
}

TEST_F(EnemyTest, PointChangedWhileWalkedToIsFollowedFromTheNextStep) {
    // The enemy keeps the world position of the point it walks to; every way that point can
    // change must reach the very next step.
    struct Case {
        const char* what;
        std::function<void(EnemyScr&, GameObject& routeParent)> change;
        Vec3 target; // where the next step heads
    };
    const Case cases[] = {
        {"point moved",
         [](EnemyScr&, GameObject& p) {
             // The route parent stands at the origin, so this position within the parent is also
             // the world position.
             p.child(0)->transform().setPosition({0, 3, 0});
         },
         {0, 3, 0}},
        {"route moved",
         [](EnemyScr&, GameObject& p) {
             // Only the parent moves, yet its child shifts with it: (3, 0) + (0, 1) = (3, 1).
             // Watching the point's own position would miss this.
             p.transform().setPosition({0, 1, 0});
         },
         {3, 1, 0}},
        {"point removed", [this](EnemyScr&, GameObject& p) { scene().destroy(*p.child(0)); }, {3, 3, 0}},
        {"point moved to another parent",
         [this](EnemyScr&, GameObject& p) {
             GameObject& other = scene().createObject("Elsewhere");
             other.transform().setPosition({0, -2, 0});
             // With false the point keeps its position relative to the parent, so the new parent
             // at (0, -2) carries it from (3, 0) to (3, -2).
             p.child(0)->setParent(&other, false);
         },
         {3, -2, 0}},
        {"route list replaced",
         [this](EnemyScr& e, GameObject&) {
             GameObject& point = scene().createObject("Detour");
             point.transform().setPosition({-2, 0, 0});
             // The index stays 0, so the kept position has to be tied to the point itself and not
             // just to the index.
             e._wayPoints = {point.ref()};
         },
         {-2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = route(0, {{3, 0, 0}, {3, 3, 0}});
        EnemyScr& e = startedEnemy(0, {0, 0, 0});
        e.Move(); // toward the first point, whose position it now keeps
        // No frame runs between the change and the next Move, so a destroyed point must be
        // recognised before the frame has ended.
        c.change(e, parent);
        const Vec3 before = e.transform().position();
        e.Move();
        const Vec3 after = e.transform().position();
        // Only the direction counts; the step length is speed times the fixed step, however far
        // the point is.
        const Vec3 heading = (c.target - before).normalized();
        EXPECT_NEAR(after.x - before.x, heading.x * e.Speed * Time::kFixedStep, 1e-5);
        EXPECT_NEAR(after.y - before.y, heading.y * e.Speed * Time::kFixedStep, 1e-5);
        // The rotation is taken from the position after the step, not before it.
        EXPECT_FLOAT_EQ(e.transform().rotation(), std::atan2(c.target.y - after.y, c.target.x - after.x) * kRadToDeg - 270.f);
        scene().destroy(e.gameObject());
        scene().destroy(parent);
        // Removal is completed by the end of the frame. Without it the next case could find the
        // old "WayPoints0" parent.
        frames(1);
    }
}

TEST_F(EnemyTest, EnemyWhoseRemainingPointsAllVanishedLeavesTheField) {
    GameObject& parent = route(0, {{3, 0, 0}});
    spawner->EnemiesAlive = 1;
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    Ref<EnemyScr> ref = refOf(e);
    scene().destroy(*parent.child(0));
    // With no point left the enemy leaves as if it had arrived, so a life is lost although it
    // never got there.
    frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(spawner->EnemiesAlive, 0);
    EXPECT_EQ(gm->LivesCount, 9);
}

// =============================================================================================
// [SECTION] damage and the health bar
// =============================================================================================

TEST_F(EnemyTest, HealthBarMovesInWholeUnitsAndBlendsItsColour) {
    struct Case {
        float damage;
        float health;
        float fill;
    };
    // Full health 6 (catalogue enemy 0).
    const Case cases[] = {{3, 3, 0.5f}, {2.5f, 3.5f, 0.5f}, {0, 6, 5.f / 6.f}, {0.2f, 5.8f, 5.f / 6.f}, {-1, 7, 5.f / 6.f}};
    route(0, {{50, 0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        EnemyScr& e = startedEnemy(0, {0, 0, 0});
        ASSERT_TRUE(e.healthBar);
        e.TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(e.selfEnemy.Health, c.health);
        EXPECT_FLOAT_EQ(e.currHP, c.health);
        EXPECT_NEAR(e.healthBar->fillAmount(), c.fill, 1e-6);
        // The colour follows the fill and not the exact health, so 3 and 3.5 look the same.
        Color expected = Color::lerp(e.NoHPCol, e.FullHPCol, c.fill);
        EXPECT_NEAR(e.healthBar->color.r, expected.r, 1e-5);
        EXPECT_NEAR(e.healthBar->color.g, expected.g, 1e-5);
        EXPECT_FALSE(e.isGone());
    }
}

TEST_F(EnemyTest, HitTintsTheSpriteWhichFadesBackToWhiteAndEveryLaterHitTintsItAgain) {
    route(0, {{50, 0, 0}});
    EnemyScr& e = startedEnemy(9, {0, 0, 0});
    auto* sr = e.gameObject().getComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // The alpha is taken from the sprite, since only the tint is compared with white.
    const Color white{1, 1, 1, sr->color.a};
    frames(30); // long without a hit
    EXPECT_EQ(sr->color, white);
    // The second round shows that the fade starts over after the first one has ended and some time
    // has passed.
    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE(hit);
        e.TakeDamage(1);
        // Read before any frame runs: the hit itself sets the colour, and frames only fade it.
        EXPECT_EQ(sr->color.g, e.hitFlashColor.g);
        frames(3); // part of the way back
        EXPECT_GT(sr->color.g, e.hitFlashColor.g);
        EXPECT_LT(sr->color.g, 1.f);
        // The fade time in frames at 60 per second, with two to spare for rounding.
        frames(static_cast<int>(e.hitFlashSeconds * 60) + 2);
        EXPECT_EQ(sr->color, white);
        frames(20);
    }
}

TEST_F(EnemyTest, HugeHitEmptiesTheBarAndKills) {
    route(0, {{50, 0, 0}});
    EnemyScr& e = startedEnemy(9, {0, 0, 0});
    // The resulting health is far outside the range of an int, so the bar's cut to whole units has
    // to cope with that and end at exactly 0.
    e.TakeDamage(1e30f);
    EXPECT_EQ(e.healthBar->fillAmount(), 0.f);
    EXPECT_EQ(e.healthBar->color, e.NoHPCol);
    EXPECT_TRUE(e.isGone());
}

TEST_F(EnemyTest, KillPaysItsBountyOnceUnderTwoHitsInOneFrame) {
    route(0, {{50, 0, 0}});
    spawner->EnemiesAlive = 2;
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    Ref<EnemyScr> ref = refOf(e);
    e.TakeDamage(6); // exactly to 0
    // The enemy is gone but still exists in this frame. Without a check the second hit would pay
    // the bounty of 3 again and count the enemy off twice.
    e.TakeDamage(6);
    EXPECT_EQ(gm->GameMoney, 103);
    EXPECT_EQ(spawner->EnemiesAlive, 1);
    EXPECT_TRUE(e.isGone());
    EXPECT_FLOAT_EQ(e.selfEnemy.Health, 0); // the second hit did not land
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gm->GameMoney, 103);
}

TEST_F(EnemyTest, DepartedEnemyTakesNoHitInItsLastFrame) {
    route(0, {{0.5f, 0, 0}});
    spawner->EnemiesAlive = 1;
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    // One step of 0.03 from here is enough to reach the last point at 0.5.
    e.transform().setPosition({0.49f, 0, 0});
    e.Move();
    ASSERT_TRUE(e.isGone());
    e.TakeDamage(100);
    EXPECT_EQ(gm->GameMoney, 100);
    // Leaving already took one off the count; a hit that still landed would bring it to -1 and pay
    // a bounty.
    EXPECT_EQ(spawner->EnemiesAlive, 0);
}

TEST_F(EnemyTest, DamageThatIsNotANumberIsRejectedWithOneLine) {
    route(0, {{50, 0, 0}});
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    size_t before = errorCount();
    e.TakeDamage(std::nanf(""));
    EXPECT_EQ(errorCount(), before + 1);
    // Health must stay a number: comparisons with NaN are false, so an enemy whose health became
    // NaN could not die from later hits.
    EXPECT_FLOAT_EQ(e.selfEnemy.Health, 6);
    e.TakeDamage(6);
    EXPECT_TRUE(e.isGone());
}

TEST_F(EnemyTest, StandUpRestoresHealthAndSpeedButLeavesTheBar) {
    route(0, {{50, 0, 0}});
    EnemyScr& e = startedEnemy(0, {0, 0, 0});
    e.TakeDamage(3);
    e.Speed = 0;
    e.StandUp();
    EXPECT_FLOAT_EQ(e.selfEnemy.Health, 6);
    EXPECT_FLOAT_EQ(e.Speed, 1.5f);
    // The bar is redrawn by hits alone, so it keeps showing 3 / 6 until the next one, which shows
    // 6 - 1 = 5 of 6.
    EXPECT_FLOAT_EQ(e.healthBar->fillAmount(), 0.5f);
    e.TakeDamage(1);
    EXPECT_NEAR(e.healthBar->fillAmount(), 5.f / 6.f, 1e-6);
}

TEST_F(EnemyTest, BeatenDroidIsNotKilledAndEachFurtherHitStartsAnotherPause) {
    route(0, {{50, 0, 0}});
    spawner->EnemiesAlive = 1;
    EnemyScr& droid = startedEnemy(10, {0, 0, 0});
    // Other routines may be running already, so the pauses are counted against this number.
    size_t routines = scene().scheduler().routineCount();
    droid.TakeDamage(250);
    EXPECT_EQ(droid.Speed, 0);
    EXPECT_FALSE(droid.isGone());
    EXPECT_EQ(scene().scheduler().routineCount(), routines + 1);
    // A hit on a droid that is already down starts a pause of its own beside the first one, and
    // still neither kills the droid nor pays for it.
    droid.TakeDamage(10);
    EXPECT_EQ(scene().scheduler().routineCount(), routines + 2);
    frames(2);
    EXPECT_TRUE(refOf(droid));
    EXPECT_EQ(gm->GameMoney, 100);
    EXPECT_EQ(spawner->EnemiesAlive, 1);
}

} // namespace
} // namespace gh::test
