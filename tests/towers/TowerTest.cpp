// Tower targeting and firing: the record and lobby purchases taken at start, the target
// searches, the cooldown, the range upgrade and the response unit's members.

#include "TowersFixture.h"

#include "core/PrefKeys.h"
#include "enemies/MTFScr.h"
#include "runtime/Animator.h"
#include "runtime/AudioSource.h"

#include <cmath>
#include <functional>

namespace gh::test {
namespace {

using namespace TowerType;
constexpr int kWalker = 0; // humanoid enemy of the catalogue
constexpr int kBug = 1;    // bug-like enemy

// Each test places enemies, puts a tower at the origin and reads its target at once. Firing is
// measured through the fire sound, and ranges can be read straight off the enemies' coordinates.
class TowerTest : public TowersFixture {
protected:
    /// Enemies first (they start on the next frame), then the tower on a cell at the origin.
    TowerScr& towerAtOrigin(int type) {
        frames(1);
        // On return the tower has already searched once and, if it found a target, fired; callers
        // check both without running further frames.
        return build(makeCell({0, 0, 0}), type);
    }
    // Brings an angle into 0 to 360. fmod keeps the sign, so -90 stays -90, becomes 270 once 360
    // is added, and the outer fmod leaves it; 45 becomes 405 and then 45 again.
    static float degrees(float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); }
    // A shot plays the fire sound once, so the play count is the shot count.
    static int shots(TowerScr& t) { return t.gameObject().getComponent<AudioSource>()->playCount; }
};

TEST_F(TowerTest, AimsAtTheLastListedQualifyingEnemyEvenWhenAnotherIsNearer) {
    begin();
    // Both enemies are within the SMG's 2.25, at 0.5 and 2, so only their place in the list
    // decides.
    EnemyScr& nearer = makeEnemy(kWalker, {0.5f, 0, 0}, 1e6f);
    EnemyScr& farther = makeEnemy(kWalker, {0, 2, 0}, 1e6f);
    makeEnemy(kWalker, {5, 5, 0}, 1e6f); // listed last, out of range
    TowerScr& tower = towerAtOrigin(SMG_TOWER);
    EXPECT_EQ(tower.target.get(), &farther.gameObject());

    // The later enemy gone, the earlier one is the target at the next search.
    scene().destroy(farther.gameObject());
    // Long enough to take in the tower's next search.
    seconds(0.1);
    EXPECT_EQ(tower.target.get(), &nearer.gameObject());

    // A newcomer is listed last.
    EnemyScr& newcomer = makeEnemy(kWalker, {-1, -1, 0}, 1e6f);
    seconds(0.2);
    EXPECT_EQ(tower.target.get(), &newcomer.gameObject());
    // Switched off instead of destroyed: the object still exists, but must drop out of the list
    // all the same.
    newcomer.gameObject().setActive(false);
    seconds(0.1);
    EXPECT_EQ(tower.target.get(), &nearer.gameObject()) << "an inactive enemy is not listed";
}

TEST_F(TowerTest, EachSearchSeesWhereTheEnemiesAreNow) {
    // Searches share one table of enemy positions; whatever moves an enemy between two
    // searches, even in the same frame and through a parent, the next search must see it.
    begin();
    EnemyScr& first = makeEnemy(kWalker, {1, 0, 0}, 1e6f);
    GameObject& carrier = scene().createObject("Carrier");
    EnemyScr& carried = makeEnemy(kWalker, {0, 1, 0}, 1e6f);
    // True keeps the enemy's place in the world while it changes parent.
    carried.gameObject().setParent(&carrier, true);
    TowerScr& tower = towerAtOrigin(SMG_TOWER);
    // Both enemies stand at distance 1, and the carried one is listed later, so it wins whenever
    // it is in reach.
    ASSERT_EQ(tower.target.get(), &carried.gameObject());

    // The steps build on each other, so their order matters. The first enemy stays at (1, 0) as
    // the fallback, and the expected target switches to it each time the carried one is out of the
    // 2.25 reach.
    const struct {
        const char* what;
        std::function<void()> move;
        EnemyScr* aimed;
    } steps[] = {
        {"the parent moves away",
         [&] {
             // Takes the carried enemy to (10, 1) although its own local position does not change.
             carrier.transform().setPosition({10, 0, 0});
         },
         &first},
        {"the parent comes back beside the tower",
         [&] {
             // The enemy is now at (1.5, 1), about 1.8 away. The quarter turn of the next step
             // swings it to (2.5, 0), just out of reach.
             carrier.transform().setLocalPosition({1.5f, 0, 0});
         },
         &carried},
        {"the parent turns the enemy out of reach", [&] { carrier.transform().setRotation(-90); }, &first},
        {"the parent turns back", [&] { carrier.transform().setLocalRotation(0); }, &carried},
        {"the parent grows",
         [&] {
             // The local (0, 1) is stretched to (0, 5), which puts the enemy at (1.5, 5). When it
             // then leaves the parent with false, it keeps its local position and lands on (0, 1),
             // in reach.
             carrier.transform().setLocalScale({5, 5, 1});
         },
         &first},
        {"the enemy leaves its parent", [&] { carried.gameObject().setParent(nullptr, false); }, &carried},
        {"the enemy walks out of reach",
         [&] {
             carried.transform().setPosition({3, 0, 0});
         },
         &first},
        {"under a moved parent, kept in place",
         [&] {
             // The parent is moved before it takes the enemy, so a table that mixed up local and
             // world positions would be found out.
             GameObject& far = scene().createObject("Far");
             far.transform().setPosition({-20, 0, 0});
             carried.transform().setPosition({0, -1, 0});
             // Kept at (0, -1) in the world, the enemy gets the local position (20, -1).
             carried.gameObject().setParent(&far, true);
         },
         &carried},
        {"that parent moves",
         [&] {
             // With the local (20, -1) the enemy ends at (-10, -1).
             carried.gameObject().parent()->transform().setPosition({-30, 0, 0});
         },
         &first},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.move();
        // Searches by hand with no frame in between, so a table refreshed only once a frame would
        // give the old target.
        tower.UpdateTargetHumanoid();
        EXPECT_EQ(tower.target.get(), &step.aimed->gameObject());
    }
}

TEST_F(TowerTest, RangeIsInclusiveForHumanoidHuntersAndExclusiveForTheVrk489) {
    struct Case {
        const char* what;
        int tower;
        int enemy;
        Vec3 at;
        bool aimed;
    };
    // The reach is a circle in x and y; z is ignored. At (1.6, -1.6) the squared distance is 5.12,
    // over 2.25 squared, 5.0625, though each axis alone is within range. At 1.59 it is 5.056 and
    // counts. The VRK-489 has a range of 2 and leaves out its edge, so 2 fails and 1.99 passes.
    const Case cases[] = {
        {"SMG at exactly its range", SMG_TOWER, kWalker, {2.25f, 0, 0}, true},
        {"SMG, height does not count", SMG_TOWER, kWalker, {0, -2.25f, 7}, true},
        {"SMG just beyond", SMG_TOWER, kWalker, {2.26f, 0, 0}, false},
        {"SMG, a corner of the square beyond the circle", SMG_TOWER, kWalker, {1.6f, -1.6f, 0}, false},
        {"SMG, slanting just inside", SMG_TOWER, kWalker, {-1.59f, 1.59f, 0}, true},
        {"SMG ignores bugs", SMG_TOWER, kBug, {1, 0, 0}, false},
        {"VRK-489 at exactly its range", VRK_489, kBug, {2, 0, 0}, false},
        {"VRK-489 just inside", VRK_489, kBug, {0, 1.99f, 0}, true},
        {"VRK-489 ignores humanoids", VRK_489, kWalker, {1, 0, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own scene, so that no enemy or tower of the last one can be picked.
        resetScene();
        begin();
        EnemyScr& e = makeEnemy(k.enemy, k.at, 1e6f);
        TowerScr& tower = towerAtOrigin(k.tower);
        EXPECT_EQ(tower.target.get() == &e.gameObject(), k.aimed);
        // The first shot leaves with the first successful search; without a target none does.
        EXPECT_EQ(shots(tower), k.aimed ? 1 : 0);
    }
}

TEST_F(TowerTest, AStoppedEnemyDrawsNoFire) {
    begin();
    EnemyScr& e = makeEnemy(kWalker, {1, 0, 0}, 1e6f);
    // The enemy starts on this frame, and its speed is changed only afterwards, so that its start
    // cannot undo the change.
    frames(1);
    e.Speed = 0; // as a downed undying droid
    TowerScr& tower = towerAtOrigin(SMG_TOWER);
    EXPECT_FALSE(tower.target);
    EXPECT_EQ(shots(tower), 0);
    e.Speed = 1;
    // Once it moves again, the next search takes it; being passed over leaves no lasting mark.
    seconds(0.1);
    EXPECT_EQ(tower.target.get(), &e.gameObject());
}

TEST_F(TowerTest, ShotsLeaveOnlyAtSearchCallsSoTheIntervalIsTheCooldownRoundedUp) {
    struct Case {
        int type;
        // Whole frames between two shots. The SMG at 5 shots a second takes 12 and the GL at 0.5
        // takes 120, ten times as many.
        int framesBetweenShots;
    };
    for (Case k : {Case{SMG_TOWER, 12}, Case{GL_TOWER, 120}, Case{VRK_489, 90}, Case{MTF_UNIT, 12}}) {
        SCOPED_TRACE(k.type);
        resetScene();
        prefs.setInt(PrefKeys::CountOfBarrels, 1);
        begin();
        // The VRK-489 hunts only bugs and the others only humanoids, so the enemy has to suit the
        // tower.
        makeEnemy(k.type == VRK_489 ? kBug : kWalker, {1, 0, 0}, 1e9f);
        TowerScr& tower = towerAtOrigin(k.type);
        std::vector<int> shotFrames;
        // The shot fired while the tower was being built is already counted here, so the loop
        // records only later ones.
        int seen = shots(tower);
        for (int f = 0; f < 400; ++f) {
            frames(1);
            if (shots(tower) != seen) shotFrames.push_back(f);
            seen = shots(tower);
        }
        // 400 frames are just enough for the slowest tower: at 120 apart, the GL fires three more
        // times. Three shots give two gaps to compare.
        ASSERT_GE(shotFrames.size(), 3u);
        for (size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], k.framesBetweenShots) << i;
    }
}

TEST_F(TowerTest, TurningTowersFaceTheirTargetWithTheBarrelUp) {
    struct Case {
        int type;
        Vec3 enemy;
        float rotation;
        bool barrelFires;
    };
    // Rotation 0 points up and grows anticlockwise: right is 270, down 180, up and to the left 45.
    // The VRK-489 and Tesla do not turn, so they stay at 0 with the enemy on their right, where
    // the SMG shows 270.
    for (Case k : {Case{SMG_TOWER, {1, 0, 0}, 270, true}, Case{GL_TOWER, {0, -1, 0}, 180, true}, Case{SMG_TOWER, {-1, 1, 0}, 45, true},
                   Case{VRK_489, {1, 0, 0}, 0, false}, Case{TESLA_TOWER, {1, 0, 0}, 0, true}}) {
        SCOPED_TRACE(k.type);
        resetScene();
        begin();
        makeEnemy(k.type == VRK_489 ? kBug : kWalker, k.enemy, 1e6f);
        TowerScr& tower = towerAtOrigin(k.type);
        // The raw rotation may be negative or past a full turn, hence the wrapping before the
        // comparison.
        EXPECT_NEAR(degrees(tower.transform().rotation()), k.rotation, 1e-3f);
        auto* barrel = tower.gameObject().findChild("Barrel")->getComponent<Animator>();
        EXPECT_EQ(barrel->currentTrigger(), k.barrelFires ? "AT Turret" : "");
    }
}

TEST_F(TowerTest, StartTakesTheCatalogueRecordTagPictureAndSound) {
    struct Case {
        int type;
        const char* tag;
    };
    // The response unit is left out, because its picture and reach come from the hired unit and
    // not from the record.
    for (Case k : {Case{SMG_TOWER, "Tower"}, Case{GL_TOWER, "Tower"}, Case{VRK_489, "TowerVRK"}, Case{TESLA_TOWER, "Tower"}}) {
        SCOPED_TRACE(k.type);
        resetScene();
        begin();
        TowerScr& t = towerAtOrigin(k.type);
        // The type doubles as the index into the catalogue, so the records must stay in the order
        // of the type numbers.
        const Tower& record = catalogue->AllTowers[static_cast<size_t>(k.type)];
        EXPECT_EQ(t.selfTower.Name, record.Name);
        EXPECT_EQ(t.gameObject().tag(), k.tag);
        EXPECT_EQ(t.gameObject().getComponent<SpriteRenderer>()->sprite, record.spr);
        EXPECT_EQ(t.gameObject().getComponent<AudioSource>()->clip, record.fireSound);
        EXPECT_FLOAT_EQ(t.range, record.range);
        EXPECT_EQ(t.paramNameDmg, record.paramNameDmg);
        EXPECT_FALSE(t.spriteOfRange->activeSelf());
        // The ring is scaled to four times the range, so the SMG's 2.25 gives 9.
        EXPECT_FLOAT_EQ(t.spriteOfRange->transform().localScale().x, 4 * record.range);
    }
}

TEST_F(TowerTest, TheTeslaBarrelSitsLowerAndIsTinted) {
    begin();
    TowerScr& t = towerAtOrigin(TESLA_TOWER);
    GameObject* barrel = t.gameObject().findChild("Barrel");
    EXPECT_EQ(barrel->transform().localPosition(), Vec3(0.03f, 0.1f, 0));
    EXPECT_EQ(barrel->getComponent<SpriteRenderer>()->color, Color::from255(236, 232, 180, 255));
}

TEST_F(TowerTest, TheBattleUpgradeWidensTheRangeOnlyWithTheLobbyRangeUpgrade) {
    struct Case {
        const char* what;
        int type;
        const char* lobbyKey; // bought in the lobby, or null
        bool battleUpgrade;
        float range;
    };
    // The widening needs the lobby key and the battle upgrade together. It adds 0.25 to the SMG's
    // 2.25 and to the GL's 2, but a third of its own range to Tesla's 3.5, making about 4.67.
    // Tesla looks at the GL's key, so the SMG's does nothing for it.
    const Case cases[] = {
        {"SMG with RangeOfSMG", SMG_TOWER, PrefKeys::RangeOfSMG, true, 2.5f},
        {"SMG without", SMG_TOWER, nullptr, true, 2.25f},
        {"SMG, lobby upgrade alone", SMG_TOWER, PrefKeys::RangeOfSMG, false, 2.25f},
        {"GL with RangeOfGL", GL_TOWER, PrefKeys::RangeOfGL, true, 2.25f},
        {"Tesla shares RangeOfGL", TESLA_TOWER, PrefKeys::RangeOfGL, true, 3.5f + 3.5f / 3},
        {"Tesla with the SMG's key only", TESLA_TOWER, PrefKeys::RangeOfSMG, true, 3.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetScene();
        // Purchases are kept in the prefs, not in the scene, so they are cleared separately before
        // each case.
        prefs.clear();
        if (k.lobbyKey) prefs.setInt(k.lobbyKey, 1);
        begin();
        TowerScr& t = towerAtOrigin(k.type);
        if (k.battleUpgrade) t.upgradeCount = 1;
        // The count is written straight into the tower, which works out its new range in the
        // frames that follow.
        frames(3);
        EXPECT_NEAR(t.range, k.range, 1e-4f);
        EXPECT_NEAR(t.spriteOfRange->transform().localScale().x, 4 * k.range, 1e-3f);
        EXPECT_NEAR(t.spriteOfRange->transform().localScale().y, 4 * k.range, 1e-3f);
    }
}

TEST_F(TowerTest, ResponseUnitMembersTakeTheLooksReachAndPaceOfTheHiredUnit) {
    struct Case {
        const char* unit;
        float range;
        float speed;
        const char* sprite;
        float volume;
    };
    // Read from the template, because with no unit named the volume stays as the template has it,
    // while picture, reach and pace are those of Nu-7.
    const float templateVolume = engine.resources().loadTemplate("Prefabs/Tower").root->getComponent<AudioSource>()->volume;
    const Case cases[] = {
        {"MTF_Nu-7", 1.5f, 2, "TowerSprites/Nu-7", 0.05f},
        {"MTF_Vega-5", 1.75f, 2.5f, "TowerSprites/Vega-5", 0.1f},
        {"MTF_Eta-10", 2.25f, 2.25f, "TowerSprites/Eta-10", 0.1f},
        {"", 1.5f, 2, "TowerSprites/Nu-7", templateVolume},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unit);
        resetScene();
        prefs.setString(PrefKeys::MtfUnit, k.unit);
        prefs.setInt(PrefKeys::CountOfBarrels, 1);
        begin();
        TowerScr& t = towerAtOrigin(MTF_UNIT);
        EXPECT_FLOAT_EQ(t.range, k.range);
        // The soldier's component sits on the tower's own object, beside its TowerScr.
        auto* member = t.gameObject().getComponent<MTFScr>();
        ASSERT_NE(member, nullptr);
        EXPECT_FLOAT_EQ(member->Speed, k.speed);
        EXPECT_EQ(t.gameObject().getComponent<SpriteRenderer>()->sprite, engine.resources().loadSprite(k.sprite));
        EXPECT_FLOAT_EQ(t.gameObject().getComponent<AudioSource>()->volume, k.volume);
        GameObject* barrel = t.gameObject().findChild("Barrel");
        EXPECT_EQ(barrel->transform().localPosition(), Vec3(0.3f, 0.42f, 0));
        EXPECT_FALSE(barrel->activeSelf()) << "the soldier's picture shows its rifle";
        // The ring follows the hired unit's reach by the same factor of four: 1.5 gives 6.
        EXPECT_FLOAT_EQ(t.spriteOfRange->transform().localScale().x, 4 * k.range);
    }
}

TEST_F(TowerTest, ATowerWithoutACatalogueStaysIdleWithALogLine) {
    begin();
    makeEnemy(kWalker, {1, 0, 0}, 1e6f);
    scene().destroy(catalogue->gameObject());
    // The fixture's pointer is dropped together with the object, so that nothing reaches the
    // destroyed controller through it.
    catalogue = nullptr;
    frames(1);
    CellScr& cell = makeCell({0, 0, 0});
    // Filled in by hand, because there is no catalogue left to take a record from.
    Tower record;
    record.type = SMG_TOWER;
    cell.BuildTower(record);
    // Ample time for a search: the enemy at distance 1 would be well within an SMG's reach, so a
    // target left empty shows that the tower really is idle.
    frames(10);
    EXPECT_TRUE(logged("TOWERS: [Test / Cell0/TowerParent/Tower] no GameControllerScr in the scene: the tower stays idle"));
    EXPECT_FALSE(cell.SelfTower->getComponent<TowerScr>()->target);
}

} // namespace
} // namespace gh::test
