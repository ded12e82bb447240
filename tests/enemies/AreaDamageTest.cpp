// Area damage of the humanoid and bug add-ons, and the slow request.

#include "EnemiesFixture.h"

#include "enemies/BugComp.h"
#include "enemies/HumanoidComp.h"

namespace gh::test {
namespace {

class AreaDamageTest : public EnemiesFixture {
protected:
    AreaDamageTest() { route(0, {{0, -100, 0}}); }

    /// A started enemy that stands still at `at`.
    EnemyScr& standing(int index, Vec3 at) {
        EnemyScr& e = spawnEnemy(index, at);
        frames(1);
        e.Speed = 0;
        e.transform().setPosition(at);
        return e;
    }
};

TEST_F(AreaDamageTest, HumanoidAreaHitsEnemyTaggedWithinTheRadiusIncludedAndIgnoresZ) {
    EnemyScr& centre = standing(2, {0, 0, 0});     // health 35
    EnemyScr& atEdge = standing(2, {3, 0, 4});     // exactly 3 in the plane, far in z
    EnemyScr& beyond = standing(2, {0, 3.01f, 0}); // just beyond
    EnemyScr& bugInside = standing(7, {1, 0, 0});  // tagged "BugEnemy", carries the humanoid add-on too
    centre.gameObject().getComponent<HumanoidComp>()->AOEDamage(3, 10);
    EXPECT_FLOAT_EQ(centre.selfEnemy.Health, 25); // the hit enemy itself
    EXPECT_FLOAT_EQ(atEdge.selfEnemy.Health, 25);
    EXPECT_FLOAT_EQ(beyond.selfEnemy.Health, 35);
    EXPECT_FLOAT_EQ(bugInside.selfEnemy.Health, 550);
}

TEST_F(AreaDamageTest, BugAreaHitsOnlyBugTaggedEnemies) {
    EnemyScr& target = standing(7, {0, 0, 0}); // vrk058, health 550
    EnemyScr& bug = standing(1, {1.5f, 0, 0}); // health 1, at the bound
    EnemyScr& far = standing(7, {0, -1.6f, 0});
    EnemyScr& humanoid = standing(0, {0.5f, 0, 0});
    spawner->EnemiesAlive = 4;
    Ref<EnemyScr> bugRef = refOf(bug);
    target.gameObject().getComponent<BugComp>()->AOEDamageBugs(1.5f, 100);
    EXPECT_FLOAT_EQ(target.selfEnemy.Health, 450);
    EXPECT_TRUE(bug.isGone());
    EXPECT_FLOAT_EQ(far.selfEnemy.Health, 550);
    EXPECT_FLOAT_EQ(humanoid.selfEnemy.Health, 6);
    EXPECT_EQ(spawner->EnemiesAlive, 3);
    frames(1);
    EXPECT_FALSE(bugRef);
}

TEST_F(AreaDamageTest, LaterVictimsAreStillHitWhenTheFirstDies) {
    // Scene order puts the weak enemy first: it dies in the pass, the others are still hit,
    // and each victim is paid for once.
    EnemyScr& weak = standing(0, {0.5f, 0, 0});
    EnemyScr& centre = standing(2, {0, 0, 0});
    EnemyScr& other = standing(0, {-0.5f, 0, 0});
    spawner->EnemiesAlive = 3;
    centre.gameObject().getComponent<HumanoidComp>()->AOEDamage(3, 6);
    EXPECT_TRUE(weak.isGone());
    EXPECT_TRUE(other.isGone());
    EXPECT_FLOAT_EQ(centre.selfEnemy.Health, 29);
    EXPECT_EQ(gm->GameMoney, 106);
    EXPECT_EQ(spawner->EnemiesAlive, 1);
    // A second area hit in the same frame finds the dead ones gone.
    centre.gameObject().getComponent<HumanoidComp>()->AOEDamage(3, 6);
    EXPECT_EQ(gm->GameMoney, 106);
    EXPECT_EQ(spawner->EnemiesAlive, 1);
}

TEST_F(AreaDamageTest, SlowRequestLeavesTheWalkingSpeedAlone) {
    EnemyScr& e = spawnEnemy(0, {0, 0, 0});
    frames(1);
    auto* humanoid = e.gameObject().getComponent<HumanoidComp>();
    humanoid->StartSlow(3, 0.8f);
    humanoid->StartSlow(3, 0.8f);
    EXPECT_FLOAT_EQ(e.Speed, 1.5f);
    Vec3 before = e.transform().position();
    seconds(1);
    EXPECT_NEAR(distance(before, e.transform().position()), 1.5f, 0.05f);
    seconds(3); // the slow routines have ended
    EXPECT_FLOAT_EQ(e.Speed, 1.5f);
}

} // namespace
} // namespace gh::test
