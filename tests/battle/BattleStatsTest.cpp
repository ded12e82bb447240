// The battle's statistics: kills, hits and damage per tower kind, towers built and sold and the
// energy earned and spent add up to what a scripted fight did; the time and the lives end with
// the battle; a battle begun again (the editor's launch) starts from nothing.

#include "towers/TowersFixture.h"

#include "battle/BattleStatsScr.h"
#include "runtime/AudioSource.h"

namespace gh::test {
namespace {

using namespace TowerType;
constexpr int kWalker = 0; // humanoid enemy of the catalogue, bounty 3

class BattleStatsTest : public TowersFixture {
protected:
    /// The counters set and the battle begun, as at a battle scene's start.
    BattleStatsScr& begun(int energy = 1000) {
        begin(energy);
        gm->LivesCount = 10;
        gm->GiveInfoToCells();
        BattleStatsScr* s = BattleStatsScr::of(scene());
        EXPECT_TRUE(s && s->recording);
        return *s;
    }
    /// A tower bought through the shop, as a player buys it.
    TowerScr& buy(CellScr& cell, int type) {
        tap(cell);
        click(*item(type));
        frames(1);
        return *cell.SelfTower->getComponent<TowerScr>();
    }
    int aliveEnemies() { return static_cast<int>(live<EnemyScr>().size()); }
};

TEST_F(BattleStatsTest, TheSumsAreWhatTheTowersDidInAScriptedFight) {
    BattleStatsScr& stats = begun(1000);
    CellScr& cell = makeCell({0, 0, 0});
    TowerScr& smg = buy(cell, SMG_TOWER);
    // Three walkers of 6 health in reach: an SMG shot takes 3, so each needs two hits.
    for (Vec3 at : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-1, 0, 0}})
        makeEnemy(kWalker, at, 6);
    seconds(3);
    ASSERT_EQ(aliveEnemies(), 0);

    EXPECT_EQ(stats.kills, 3);
    EXPECT_EQ(stats.killsPerWave, std::vector<int>{3}) << "before the first wave, kills count for wave 1";
    ASSERT_EQ(stats.damageByTower.size(), 1u);
    const TowerDamage& d = stats.damageByTower[0];
    EXPECT_EQ(d.tower, SMG_TOWER);
    EXPECT_EQ(d.kind, "smg");
    EXPECT_EQ(d.hits, 6);
    EXPECT_FLOAT_EQ(d.damage, 18);
    EXPECT_GE(smg.gameObject().getComponent<AudioSource>()->playCount, d.hits) << "a shot whose enemy died in flight never lands";
    EXPECT_EQ(stats.towersBuilt, 1);
    EXPECT_EQ(stats.energySpent, 100);
    EXPECT_EQ(stats.energyEarned, 3 * 3);

    // Sold through its panel: half the price comes back.
    tap(cell);
    openPanel()->RemoveTower();
    frames(1);
    EXPECT_EQ(stats.towersSold, 1);
    EXPECT_EQ(stats.energyEarned, 9 + 50);
    EXPECT_EQ(stats.startEnergy + stats.energyEarned - stats.energySpent, gm->GameMoney);
    ASSERT_FALSE(stats.energyOverTime.empty());
    EXPECT_EQ(stats.energyOverTime.front(), (Vec2{0, 1000}));
    EXPECT_EQ(stats.energyOverTime.back().y, static_cast<float>(gm->GameMoney));
    EXPECT_EQ(stats.summary().dump(), R"({"kills":3,"leaks":0,"killsPerWave":[3],"damage":{"smg":18.0},"towersBuilt":1,"towersSold":1,)"
                                      R"("towersUpgraded":0,"energyEarned":59,"energySpent":100})");
}

TEST_F(BattleStatsTest, AnAreaHitCountsOnceAndOnlyTheHealthItTookOff) {
    BattleStatsScr& stats = begun();
    gm->WaveCountToWin = 5;
    gm->WaveCount = 2;
    // The Tesla takes 60 from every walker within 3 of its target: three of 25 health die at once.
    for (Vec3 at : {Vec3{1, 0, 0}, Vec3{1.5f, 0, 0}, Vec3{2, 0, 0}})
        makeEnemy(kWalker, at, 25);
    frames(1);
    build(makeCell({0, 0, 0}), TESLA_TOWER);
    seconds(1);
    ASSERT_EQ(aliveEnemies(), 0);
    ASSERT_EQ(stats.damageByTower.size(), 1u);
    EXPECT_EQ(stats.damageByTower[0].kind, "tesla");
    EXPECT_EQ(stats.damageByTower[0].hits, 1);
    EXPECT_FLOAT_EQ(stats.damageByTower[0].damage, 75);
    EXPECT_EQ(stats.killsPerWave, (std::vector<int>{0, 3}));
    EXPECT_EQ(stats.towersBuilt, 1);
    EXPECT_EQ(stats.energySpent, 0) << "a tower built without payment costs nothing";
}

TEST_F(BattleStatsTest, TheBattleTimeStopsAtItsEndAndADefeatEndsWithNoLives) {
    BattleStatsScr& stats = begun();
    gm->gameoverMenu = scene().createObject("GameOverMenu").ref();
    gm->gameoverMenu->setActive(false);
    seconds(2);
    gm->LivesCount = 2;
    gm->MinusLive();
    gm->UpdateText();
    gm->MinusLive(); // the base falls; the counter keeps 1
    gm->UpdateText();
    EXPECT_EQ(gm->LivesCount, 1);
    EXPECT_FALSE(stats.recording);
    EXPECT_TRUE(stats.lost);
    EXPECT_EQ(stats.leaks, 2);
    EXPECT_EQ(stats.leaksPerWave, std::vector<int>{2});
    ASSERT_GE(stats.livesOverTime.size(), 2u);
    EXPECT_EQ(stats.livesOverTime.back().y, 0.f);
    const double ended = stats.seconds();
    EXPECT_NEAR(ended, 2, 0.05);
    engine.time().setTimeScale(1);
    seconds(1);
    EXPECT_EQ(stats.seconds(), ended);
    gm->GameMoney += 500; // nothing after the end is counted
    gm->UpdateText();
    EXPECT_EQ(stats.energyEarned, 0);
}

TEST_F(BattleStatsTest, ABattleBegunAgainStartsFromNothing) {
    BattleStatsScr& stats = begun(300);
    makeEnemy(kWalker, {0.5f, 0, 0}, 3);
    frames(1);
    build(makeCell({0, 0, 0}), SMG_TOWER);
    seconds(1);
    ASSERT_EQ(stats.kills, 1);
    // The editor hands over its numbers and launches the level: the battle begins now.
    gm->GameMoney = 700;
    gm->LivesCount = 4;
    gm->GiveInfoToCells();
    EXPECT_EQ(stats.kills, 0);
    EXPECT_EQ(stats.towersBuilt, 0);
    EXPECT_TRUE(stats.damageByTower.empty());
    EXPECT_EQ(stats.startEnergy, 700);
    EXPECT_EQ(stats.energyOverTime, std::vector<Vec2>{(Vec2{0, 700})});
    EXPECT_EQ(stats.livesOverTime, std::vector<Vec2>{(Vec2{0, 4})});
    EXPECT_EQ(stats.seconds(), 0);
}

} // namespace
} // namespace gh::test
