// The unit catalogue: which towers a scene gets, the numbers of every record, and copies that
// never write back.

#include "core/GameControllerScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "support/HeadlessFixture.h"

namespace gh {
namespace {

// The tests read the records straight after catalogue() returns, without running a frame, so the
// lists have to be filled by the activation itself.
class GameControllerTest : public test::HeadlessFixture {
protected:
    /// A catalogue created with these flags, as a scene sets them before creation.
    GameControllerScr& catalogue(bool mtf, bool tesla) {
        GameObject& o = scene().createObject("GameController");
        // The flags decide which towers are added during the fill, so they must be set before the
        // object becomes active. Setting them later would leave the tower list as it was.
        o.setActive(false);
        auto& gc = o.addComponent<GameControllerScr>();
        gc.MTF = mtf;
        gc.Tesla = tesla;
        o.setActive(true);
        return gc;
    }
};

// The expected names are in list order, which matters because a tower is looked up by its
// position.
struct FlagCase {
    bool mtf, tesla;
    std::vector<std::string> towers;
};

class GameControllerFlagsTest : public GameControllerTest, public ::testing::WithParamInterface<FlagCase> {};

// Comparing the whole vector checks order as well as content. The projectile and enemy counts are
// the same in all four cases because neither list depends on the flags.
TEST_P(GameControllerFlagsTest, FlagsChooseTheTowersWhileProjectilesAndEnemiesAreAlwaysComplete) {
    const FlagCase& c = GetParam();
    GameControllerScr& gc = catalogue(c.mtf, c.tesla);
    std::vector<std::string> names;
    for (const Tower& t : gc.AllTowers)
        names.push_back(t.Name);
    EXPECT_EQ(names, c.towers);
    EXPECT_EQ(gc.AllProjectiles.size(), 5u);
    EXPECT_EQ(gc.AllEnemies.size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(Flags, GameControllerFlagsTest,
                         ::testing::Values(FlagCase{false, false, {"AI Turret", "AT Turret", "VRK-489"}},
                                           FlagCase{true, false, {"AI Turret", "AT Turret", "VRK-489", "MTF"}},
                                           FlagCase{false, true, {"AI Turret", "AT Turret", "VRK-489", "TESLA-turret"}},
                                           FlagCase{true, true, {"AI Turret", "AT Turret", "VRK-489", "MTF", "TESLA-turret"}}),
                         [](const auto& info) {
                             // Joins both flags into a name such as MtfNoTesla, so each of the
                             // four combinations gets a distinct test name.
                             return std::string(info.param.mtf ? "Mtf" : "NoMtf") + (info.param.tesla ? "Tesla" : "NoTesla");
                         });

// findTower uses the number as a position in AllTowers and does not compare it with the record's
// type. With MTF left out, the Tesla record of type 4 moves up to position 3, and position 4 is
// past the end. Callers therefore can't assume that the type they asked for is the type they get.
TEST_F(GameControllerTest, WithoutTheResponseUnitTheTeslaTowerIsFoundUnderTypeThreeOnly) {
    GameControllerScr& gc = catalogue(false, true);
    ASSERT_NE(gc.findTower(TowerType::MTF_UNIT), nullptr);
    EXPECT_EQ(gc.findTower(TowerType::MTF_UNIT)->type, TowerType::TESLA_TOWER);
    EXPECT_EQ(gc.findTower(TowerType::TESLA_TOWER), nullptr);
}

TEST_F(GameControllerTest, TowerRecordsCarryTheirShopCombatAndUpgradeData) {
    GameControllerScr& gc = catalogue(true, true);
    struct Row {
        const char *name, *dmgKey, *rangeKey;
        int type, price, tokens;
        bool isVRK;
        float range, cooldown;
        bool rotate;
        const char *tag, *sprite, *sound;
    };
    // The order of the rows is the order of the catalogue with both flags set, so here position
    // and type agree. AT Turret and TESLA-turret share the range key RangeOfGL, so one stored
    // range upgrade serves both.
    const Row rows[] = {
        {"AI Turret", "DamageOfSMG", "RangeOfSMG", 0, 100, 0, false, 2.25f, 0.15f, true, "Tower", "TowerSprites/SMG-Tower",
         "SFX/Shoot/Ar01Fire"},
        {"AT Turret", "DamageOfGL", "RangeOfGL", 1, 200, 0, false, 2.0f, 2.0f, true, "Tower", "TowerSprites/GL-Tower",
         "SFX/Shoot/Ar02Fire"},
        {"VRK-489", " empty ", " empty ", 2, 0, 1, true, 2.0f, 1.5f, false, "TowerVRK", "TowerSprites/VRK-489", "SFX/Shoot/Ar01Fire"},
        {"MTF", " empty ", " empty ", 3, 50, 0, false, 1.5f, 0.2f, true, "Tower", "TowerSprites/Nu-7", "SFX/Shoot/Smg01Fire"},
        {"TESLA-turret", "DamageOfTESLA", "RangeOfGL", 4, 400, 0, false, 3.5f, 4.5f, false, "Tower", "TowerSprites/TeslaTower",
         "SFX/Shoot/TeslaFire"},
    };
    // Checked before the loop, which indexes the catalogue by row and would run past its end if a
    // tower were missing.
    ASSERT_EQ(gc.AllTowers.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const Tower& t = gc.AllTowers[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(t.Name, r.name);
        // Towers without an upgrade carry the text " empty ", spaces included, rather than an
        // empty string. It is the same text as PrefKeys::EmptyUpgrade.
        EXPECT_EQ(t.paramNameDmg, r.dmgKey);
        EXPECT_EQ(t.paramNameRange, r.rangeKey);
        EXPECT_EQ(t.type, r.type);
        EXPECT_EQ(t.Price, r.price);
        EXPECT_EQ(t.vrkTokenPrice, r.tokens);
        EXPECT_EQ(t.isVRK, r.isVRK);
        EXPECT_EQ(t.range, r.range);
        EXPECT_EQ(t.cooldown, r.cooldown);
        // A record starts with no cooldown running, so a tower copied from it does not begin by
        // waiting.
        EXPECT_EQ(t.currcooldown, 0.f);
        EXPECT_EQ(t.needToRotate, r.rotate);
        EXPECT_EQ(t.whichTag, r.tag);
        // Asserted first because the next line follows the reference; a sprite that failed to load
        // ends the test here instead of crashing it.
        ASSERT_TRUE(t.spr);
        EXPECT_EQ(t.spr->path, r.sprite);
        ASSERT_TRUE(t.fireSound);
        EXPECT_EQ(t.fireSound->path, r.sound);
    }
}

TEST_F(GameControllerTest, ProjectileAndEnemyRecordsMatchTheirTables) {
    GameControllerScr& gc = catalogue(false, false);
    // Each pair is speed, then damage. All five projectiles share one picture, so these numbers
    // are what tells the records apart here.
    const float projectiles[][2] = {{20, 3}, {15, 50}, {20, 100}, {9, 1}, {9, 60}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(gc.AllProjectiles[i].speed, projectiles[i][0]) << i;
        EXPECT_EQ(gc.AllProjectiles[i].damage, projectiles[i][1]) << i;
        ASSERT_TRUE(gc.AllProjectiles[i].sprite);
        EXPECT_EQ(gc.AllProjectiles[i].sprite->path, "ProjectilesSprite/emptyProjectile");
    }

    struct Row {
        int type;
        float health, speed;
        int bounty;
        bool isVRKbug;
        const char *tag, *anim, *sprite;
    };
    using namespace EnemyType;
    // Enemies are found by position and several rows share the type humanoid, so the type alone
    // does not identify a record. The tag BugEnemy goes with isVRKbug in each row, and an empty
    // animation name is a valid value.
    const Row rows[] = {
        {humanoid, 6, 1.5f, 3, false, "Enemy", "vrk019-2run", "EnemySprites/VRK-019-2/Run_000"},
        {bug, 1, 1.6f, 5, true, "BugEnemy", "vrk-831run", "EnemySprites/VRK-831/Run_000"},
        {humanoid, 35, 2.0f, 5, false, "Enemy", "vrk-1637-1run", "EnemySprites/VRK-1637/VRK-1637-1/Run_000"},
        {humanoid, 48, 1.5f, 7, false, "Enemy", "vrk-1637-2run", "EnemySprites/VRK-1637/VRK-1637-2/Run_000"},
        {humanoid, 110, 1.3f, 10, false, "Enemy", "", "EnemySprites/VRK-1637/VRK-1637-3A/Run_000"},
        {humanoid, 130, 1.5f, 15, false, "Enemy", "", "EnemySprites/VRK-1637/VRK-1637-3B/Run_000"},
        {humanoid, 230, 1.3f, 20, false, "Enemy", "", "EnemySprites/VRK-1637/VRK-1637-3C/Run_000"},
        {vrk058, 550, 1.3f, 20, true, "BugEnemy", "vrk-059-run", "EnemySprites/VRK-059/Run_000"},
        {humanoid, 300, 1.6f, 25, false, "Enemy", "", "EnemySprites/BRDM/BRDM"},
        {humanoid, 350, 1.3f, 25, false, "Enemy", "", "EnemySprites/Boomerang/Boomerang"},
        {UndyingDroid, 250, 1.2f, 25, false, "Enemy", "UndyingDroid_run", "EnemySprites/UndyingDroid/Run_000"},
    };
    ASSERT_EQ(gc.AllEnemies.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const Enemy& e = gc.AllEnemies[i];
        SCOPED_TRACE("enemy " + std::to_string(i));
        EXPECT_EQ(e.type, r.type);
        EXPECT_EQ(e.Health, r.health);
        // Current and maximum health come from the same column, as do current and starting speed:
        // a fresh record is unhurt and unslowed.
        EXPECT_EQ(e.MaxHealth, r.health);
        EXPECT_EQ(e.Speed, r.speed);
        EXPECT_EQ(e.startSpeed, r.speed);
        EXPECT_EQ(e.bounty, r.bounty);
        EXPECT_EQ(e.isVRKbug, r.isVRKbug);
        EXPECT_EQ(e.whichTag, r.tag);
        EXPECT_EQ(e.animString, r.anim);
        ASSERT_TRUE(e.spr);
        EXPECT_EQ(e.spr->path, r.sprite);
    }
}

// Both flags are set so that the optional towers load their pictures and sounds too. A file that
// can't be found shows up as a logged error, so a count of zero stands for a complete set.
TEST_F(GameControllerTest, EveryPictureAndSoundOfTheCatalogueIsShipped) {
    catalogue(true, true);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(GameControllerTest, ChangingACopiedRecordLeavesTheCatalogueAlone) {
    GameControllerScr& gc = catalogue(true, true);
    // The record is copied by value. Taking 200 from the copy leaves it at 50, while the catalogue
    // must still hold 250 for the next enemy of this kind.
    Enemy enemy = gc.AllEnemies[10];
    enemy.Health -= 200;
    enemy.Speed = 0;
    Tower tower = gc.AllTowers[0];
    tower.currcooldown = tower.cooldown;
    tower.Price = 1;

    EXPECT_EQ(gc.AllEnemies[10].Health, 250.f);
    EXPECT_EQ(gc.AllEnemies[10].Speed, 1.2f);
    EXPECT_EQ(gc.AllTowers[0].currcooldown, 0.f);
    EXPECT_EQ(gc.AllTowers[0].Price, 100);
    // The next copy of the same index starts whole again.
    EXPECT_EQ(Enemy(gc.AllEnemies[10]).Health, gc.AllEnemies[10].MaxHealth);
}

TEST_F(GameControllerTest, TheCatalogueIsFilledOnceAndLookupsOutsideItFindNothing) {
    GameControllerScr& gc = catalogue(false, false);
    // The activation has already filled the lists. A second fill must add nothing, otherwise there
    // would be 6 towers and 22 enemies, and positions past the first set would become valid.
    gc.Fill();
    EXPECT_EQ(gc.AllTowers.size(), 3u);
    EXPECT_EQ(gc.AllEnemies.size(), 11u);
    EXPECT_EQ(gc.findTower(-1), nullptr);
    // The last valid positions are 4 for projectiles and 10 for enemies, so 5 and 11 are the first
    // numbers outside. The lookups answer these and negative numbers with null, which callers have
    // to check.
    EXPECT_EQ(gc.findProjectile(5), nullptr);
    EXPECT_EQ(gc.findEnemy(11), nullptr);
    EXPECT_NE(gc.findEnemy(0), nullptr);
}

// Stored values are found again by these exact strings, so changing even one letter would cut
// players off from what was saved under the old key. The irregular spellings are therefore part of
// the contract.
TEST(PrefKeysTest, KeysAreStoredExactlyAsTheGameNamesThem) {
    EXPECT_STREQ(PrefKeys::Levels, "levels");
    EXPECT_STREQ(PrefKeys::MoneyInLobby, "MonInLob");
    EXPECT_STREQ(PrefKeys::CountForAds, "CountForAds");
    EXPECT_STREQ(PrefKeys::MtfUnit, "MTF-Unit");
    EXPECT_STREQ(PrefKeys::CountOfBarrels, "CountOfBarrelsForTurrets");
    EXPECT_STREQ(PrefKeys::Language, "Language");
    EXPECT_STREQ(PrefKeys::DefaultStarKey, "starsOfLevel1");
    EXPECT_STREQ(PrefKeys::EmptyUpgrade, " empty ");
}

} // namespace
} // namespace gh
