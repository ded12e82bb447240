// Projectiles: flight, the hit test, damage by tower type with the bonuses taken at the hit,
// areas among one tag, and shots whose enemy is gone.

#include "TowersFixture.h"

#include "core/PrefKeys.h"

namespace gh::test {
namespace {

using namespace TowerType;
// These tests launch single shots by hand and measure the health their targets lose. A test calls
// begin(), places enemies, takes a tower from idleTower() or build(), launches with fire(), waits
// with land() and reads the result with lost(). Tests that loop over cases call resetScene()
// before each begin(), so no enemy or tower carries over. The last test differs: there the tower
// aims and fires by itself.
constexpr int kWalker = 0; // humanoid, tagged "Enemy"
constexpr int kBug = 1;    // bug add-on only, tagged "BugEnemy"
constexpr int kVrk058 = 7; // bug and humanoid add-ons, tagged "BugEnemy"
// Far above the largest single hit in these tests, 120, so a target survives and its loss can be
// read as a difference.
constexpr float kHealth = 1000;

class ProjectileTest : public TowersFixture {
protected:
    /// A tower far from the enemies, so that it fires only when the test fires for it.
    TowerScr& idleTower(int type) {
        // A response unit with a stored size of 0 places no member, so one member is needed for
        // the MTF_UNIT cases to have a tower to return.
        prefs.setInt(PrefKeys::CountOfBarrels, 1);
        return build(makeCell({-8, 4.4f, 0}), type);
    }
    /// Fires the tower's projectile as the tower does.
    Ref<GameObject> fire(TowerScr& from, EnemyScr& at, Vec3 start) {
        GameObject& shot = scene().instantiate(*from.projectile.root, nullptr, false);
        auto* p = shot.getComponent<TowerProjectileScr>();
        // The link back to the tower lets a shot in flight follow the tower's later upgrades.
        p->towerParent = from.gameObject().refTo(&from);
        p->selfTower = from.selfTower;
        shot.transform().setPosition(start);
        p->SetTarget(at.gameObject().ref());
        return shot.ref();
    }
    /// Frames until the shot is gone (at most two seconds); how many it took.
    int land(const Ref<GameObject>& shot) {
        // The reference turns false once the shot is destroyed. A result of 120 can mean that the
        // shot never landed, so the callers also check the damage, the time or the reference.
        int n = 0;
        while (shot && n < 120) {
            frames(1);
            ++n;
        }
        return n;
    }
    static float lost(const EnemyScr& e) { return kHealth - e.selfEnemy.Health; }
};

TEST_F(ProjectileTest, DamagePerHitFollowsTheTowerItsUpgradeAndTheHiredUnit) {
    struct Case {
        const char* what;
        int tower;
        int upgrade;
        const char* unit;
        int enemy;
        float damage;
    };
    // An upgrade adds 3 to the SMG, 25 to the GL and 60 to the Tesla, and nothing to the VRK-489
    // or a squad member. A member's damage depends on the hired unit instead. The VRK-489 rows aim
    // at a bug because that tower does not harm humanoids.
    const Case cases[] = {
        {"SMG", SMG_TOWER, 0, "", kWalker, 3},
        {"SMG upgraded", SMG_TOWER, 1, "", kWalker, 6},
        {"GL", GL_TOWER, 0, "", kWalker, 50},
        {"GL upgraded", GL_TOWER, 1, "", kWalker, 75},
        {"VRK-489", VRK_489, 0, "", kBug, 100},
        {"VRK-489 is never raised", VRK_489, 1, "", kBug, 100},
        {"member of Nu-7", MTF_UNIT, 0, "MTF_Nu-7", kWalker, 1},
        {"member of Vega-5", MTF_UNIT, 0, "MTF_Vega-5", kWalker, 3},
        {"member of Eta-10", MTF_UNIT, 0, "MTF_Eta-10", kWalker, 4},
        {"member, upgrade ignored", MTF_UNIT, 1, "MTF_Eta-10", kWalker, 4},
        {"member of no unit", MTF_UNIT, 0, "", kWalker, 1},
        {"Tesla", TESLA_TOWER, 0, "", kWalker, 60},
        {"Tesla upgraded", TESLA_TOWER, 1, "", kWalker, 120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetScene();
        prefs.setString(PrefKeys::MtfUnit, k.unit);
        begin();
        EnemyScr& e = makeEnemy(k.enemy, {1, 0, 0}, kHealth);
        TowerScr& t = idleTower(k.tower);
        t.upgradeCount = k.upgrade;
        land(fire(t, e, {0, 0, 0}));
        EXPECT_FLOAT_EQ(lost(e), k.damage);
    }
}

TEST_F(ProjectileTest, TheUpgradeBonusIsTakenAtTheHit) {
    begin();
    EnemyScr& e = makeEnemy(kWalker, {2, 0, 0}, kHealth);
    TowerScr& t = idleTower(SMG_TOWER);
    Ref<GameObject> shot = fire(t, e, {0, 0, 0});
    // At 20 units a second a shot covers a third of a unit per frame, so after two frames it has
    // flown about 0.67 of the 2 units.
    frames(2);
    ASSERT_TRUE(shot) << "still in flight";
    t.upgradeCount = 1;
    land(shot);
    EXPECT_FLOAT_EQ(lost(e), 6);
}

TEST_F(ProjectileTest, AShotWhoseTowerWasRemovedHitsWithTheTowersLastValues) {
    struct Case {
        int upgrade;
        float damage;
    };
    for (Case k : {Case{0, 3}, Case{1, 6}}) {
        SCOPED_TRACE(k.upgrade);
        resetScene();
        begin();
        EnemyScr& e = makeEnemy(kWalker, {2, 0, 0}, kHealth);
        CellScr& cell = makeCell({-8, 4.4f, 0});
        TowerScr& t = build(cell, SMG_TOWER);
        Ref<GameObject> shot = fire(t, e, {0, 0, 0});
        frames(1);
        // The upgrade comes after the launch and one frame before the removal. The second case
        // expects 6, so values fixed at the launch would fail, and so would a fall back to the
        // plain 3 once the tower is gone.
        t.upgradeCount = k.upgrade;
        frames(1);
        cell.DestroyTower();
        land(shot);
        EXPECT_FALSE(cell.TowerParent);
        EXPECT_FLOAT_EQ(lost(e), k.damage);
    }
}

TEST_F(ProjectileTest, FlightTimeFollowsTheProjectileSpeed) {
    struct Case {
        int tower;
        float speed;
    };
    for (Case k : {Case{SMG_TOWER, 20}, Case{GL_TOWER, 15}, Case{MTF_UNIT, 9}, Case{TESLA_TOWER, 9}}) {
        SCOPED_TRACE(k.tower);
        resetScene();
        begin();
        EnemyScr& e = makeEnemy(kWalker, {2, 0, 0}, kHealth);
        TowerScr& t = idleTower(k.tower);
        const int took = land(fire(t, e, {0, 0, 0}));
        // Within 0.1 of the target after (2 - 0.1) / speed seconds; the hit comes a frame later.
        const float expected = (2 - 0.1f) / k.speed * 60 + 1;
        // For the SMG this gives 1.9 / 20 * 60 + 1 = 6.7, so 6 to 8 frames pass. At speed 9 it
        // gives 13.7, so 13 to 15. The slack of two frames absorbs rounding.
        EXPECT_GE(took, static_cast<int>(expected));
        EXPECT_LE(took, static_cast<int>(expected) + 2);
        EXPECT_LT(lost(e), kHealth);
    }
}

TEST_F(ProjectileTest, AMovingTargetIsChasedAndHeightDoesNotCount) {
    begin();
    // The enemy stands 5 units away in z and the shot stays at z 0, so a distance that counted
    // height would never fall to the 0.1 needed for a hit.
    EnemyScr& e = makeEnemy(kWalker, {2, 0, 5}, kHealth);
    TowerScr& t = idleTower(SMG_TOWER);
    Ref<GameObject> shot = fire(t, e, {0, 0, 0});
    int n = 0;
    while (shot && n < 120) {
        Vec3 p = e.transform().position();
        e.transform().setPosition({p.x + 0.04f, p.y + 0.02f, p.z}); // 2.7 units/s away
        frames(1);
        ++n;
        if (shot) {
            EXPECT_EQ(shot->transform().position().z, 0);
        }
    }
    EXPECT_FALSE(shot);
    EXPECT_GT(n, 7) << "longer than at a standing target";
    EXPECT_FLOAT_EQ(lost(e), 3) << "hit once";
}

TEST_F(ProjectileTest, AShotWhoseTargetIsGoneVanishesWithoutEffect) {
    begin();
    EnemyScr& target = makeEnemy(kWalker, {2, 0, 0}, kHealth);
    // This enemy is well inside the Tesla's area, so a shot that went off instead of vanishing
    // would cost it 60.
    EnemyScr& bystander = makeEnemy(kWalker, {0.3f, 0, 0}, kHealth);
    TowerScr& t = idleTower(TESLA_TOWER);
    Ref<GameObject> shot = fire(t, target, {0, 0, 0});
    frames(1);
    scene().destroy(target.gameObject());
    frames(1);
    EXPECT_FALSE(shot);
    EXPECT_FLOAT_EQ(lost(bystander), 0);
}

TEST_F(ProjectileTest, AShotAtAnEnemyKilledThisFrameDoesNotHitIt) {
    begin();
    // The target is already within hitting distance and has just the 3 health that one SMG shot
    // takes. The second shot therefore meets an enemy that is already dead, and must not pay its
    // bounty again.
    EnemyScr& e = makeEnemy(kWalker, {0.05f, 0, 0}, 3);
    TowerScr& t = idleTower(SMG_TOWER);
    gm->GameMoney = 0;
    Ref<GameObject> a = fire(t, e, {0, 0, 0});
    Ref<GameObject> b = fire(t, e, {0, 0, 0});
    frames(2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(gm->GameMoney, catalogue->AllEnemies[kWalker].bounty) << "paid once";
}

TEST_F(ProjectileTest, TeslaHitsEveryEnemyTaggedEnemyWithinThreeOfItsTarget) {
    begin();
    EnemyScr& target = makeEnemy(kWalker, {1, 0, 0}, kHealth);
    // Exactly 3 from the target, so the edge of the area counts as inside; the next enemy, at
    // 3.01, is outside. The one at height 9 is 1 away in the plane and is hit, since height is
    // left out of the area as well.
    EnemyScr& atEdge = makeEnemy(kWalker, {1, 3, 0}, kHealth);
    EnemyScr& beyond = makeEnemy(kWalker, {4.01f, 0, 0}, kHealth);
    EnemyScr& high = makeEnemy(kWalker, {2, 0, 9}, kHealth);
    EnemyScr& bug = makeEnemy(kBug, {1.2f, 0, 0}, kHealth);
    TowerScr& t = idleTower(TESLA_TOWER);
    land(fire(t, target, {0, 0, 0}));
    EXPECT_FLOAT_EQ(lost(target), 60);
    EXPECT_FLOAT_EQ(lost(atEdge), 60);
    EXPECT_FLOAT_EQ(lost(beyond), 0);
    EXPECT_FLOAT_EQ(lost(high), 60);
    EXPECT_FLOAT_EQ(lost(bug), 0) << "a humanoid target brings no area among bugs";
}

TEST_F(ProjectileTest, TeslaOnABugLikeHumanoidHitsItThroughTheBugAreaOnly) {
    begin();
    EnemyScr& target = makeEnemy(kVrk058, {1, 0, 0}, kHealth);
    // The two bugs stand 1.4 and 1.6 from the target, on either side of the bug area's edge. The
    // walker at 2.5 is beyond that edge but inside the area of 3 for humanoids, so both areas go
    // off. The target is tagged "BugEnemy" and so is found by just one of them.
    EnemyScr& nearBug = makeEnemy(kBug, {2.4f, 0, 0}, kHealth);
    EnemyScr& farBug = makeEnemy(kBug, {2.6f, 0, 0}, kHealth);
    EnemyScr& walker = makeEnemy(kWalker, {3.5f, 0, 0}, kHealth);
    TowerScr& t = idleTower(TESLA_TOWER);
    land(fire(t, target, {0, 0, 0}));
    EXPECT_FLOAT_EQ(lost(target), 60) << "once, not twice";
    EXPECT_FLOAT_EQ(lost(nearBug), 60);
    EXPECT_FLOAT_EQ(lost(farBug), 0);
    EXPECT_FLOAT_EQ(lost(walker), 60);
}

TEST_F(ProjectileTest, Vrk489HitsBugsWithinOneAndAHalfAndNoHumanoid) {
    begin();
    EnemyScr& target = makeEnemy(kBug, {1, 0, 0}, kHealth);
    // Exactly 1.5 from the target and still hit, while 1.51 is not. The walker is 0.2 away and
    // stays unharmed, because this tower's area looks among bugs alone.
    EnemyScr& near = makeEnemy(kBug, {1, 1.5f, 0}, kHealth);
    EnemyScr& far = makeEnemy(kBug, {1, -1.51f, 0}, kHealth);
    EnemyScr& walker = makeEnemy(kWalker, {1.2f, 0, 0}, kHealth);
    TowerScr& t = idleTower(VRK_489);
    land(fire(t, target, {0, 0, 0}));
    EXPECT_FLOAT_EQ(lost(target), 100);
    EXPECT_FLOAT_EQ(lost(near), 100);
    EXPECT_FLOAT_EQ(lost(far), 0);
    EXPECT_FLOAT_EQ(lost(walker), 0);
}

TEST_F(ProjectileTest, ATowerFiresHomingShotsThatKillAndPayTheBounty) {
    begin(0);
    EnemyScr& e = makeEnemy(kWalker, {1, 1, 0});
    Ref<GameObject> enemy = e.gameObject().ref();
    // The enemy gets one frame in the scene before the tower is built.
    frames(1);
    build(makeCell({0, 0, 0}), SMG_TOWER);
    seconds(0.5); // 6 health, 3 a shot, a shot every 0.2 s
    EXPECT_FALSE(enemy);
    EXPECT_EQ(gm->GameMoney, 3);
    // Shots still flying when the enemy dies must vanish too, and not wait for a new target.
    EXPECT_TRUE(live<TowerProjectileScr>().empty());
}

} // namespace
} // namespace gh::test
