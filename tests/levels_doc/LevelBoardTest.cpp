// An editor board as a level document and back: what taps lay out is captured exactly, a
// document laid out on a fresh board gives the same board, counters and wave records, and a
// document that does not fit changes nothing.

#include "editor/LevelBoard.h"
#include "editor/EditorFixture.h"
#include "support/Succeeded.h"

namespace gh::test {
namespace {

class LevelBoardTest : public EditorFixture {
protected:
    void tapAll(std::initializer_list<std::pair<int, int>> at) {
        for (auto [col, row] : at)
            tap(cell(col, row));
    }

    /// Two routes on the fixture's 6 x 3 board, laid out by taps as a player does.
    void layOutByTaps() {
        inventory->PurchaseSecondLineRoad();
        tapAll({{0, 1}, {1, 1}, {2, 1}});
        inventory->PurchaseRotatedRoad();
        tapAll({{3, 1}});
        inventory->PurchaseTowerPlacement();
        tapAll({{1, 0}, {4, 2}});
        inventory->PurchaseNull();
        tap(cell(3, 1)); // opens the panel: turn the bend twice
        openPanel()->RotateBuilding();
        openPanel()->RotateBuilding();
        openPanel()->Cancel();
        frames(1);
        inventory->PurchaseWayPointsForEnemy(1);
        tap(cell(1, 1));
        tap(cell(3, 1));
        inventory->PurchaseWayPointsForEnemy(3);
        tap(cell(2, 1));
        inventory->PurchaseThirdSpawnPointsForEnemy(3);
        tap(cell(2, 1));
        inventory->PurchaseFirstSpawnPointsForEnemy(1);
        tap(cell(0, 1));
        inventory->PurchaseTowerPlacement();
        settings->EnergyIncrement(); // 200
        settings->WaveDecrement();   // 4
        settings->WaveDecrement();   // 3
        settings->HPDecrement();     // 9
    }

    LevelDocument twoRoutes() {
        LevelDocument l;
        l.cols = kCols;
        l.rows = kRows;
        l.energy = 200;
        l.lives = 9;
        l.buildings = {{{1, 0}, PieceKind::TowerPlace, 0},    {{0, 1}, PieceKind::FirstRoadLine, 0}, {{1, 1}, PieceKind::FirstRoadLine, 0},
                       {{2, 1}, PieceKind::FirstRoadLine, 0}, {{3, 1}, PieceKind::RotatedRoad, 180}, {{4, 2}, PieceKind::TowerPlace, 0}};
        l.waypoints[0] = {{1, 1}, {3, 1}};
        l.waypoints[2] = {{2, 1}};
        l.spawnPoints = {{3, {2, 1}}, {1, {0, 1}}};
        // The fixture's records are fresh Wave values: group 1 at enemy 0, rate 0.
        l.waves.assign(3, LevelWave{{{0, 0, 0.f}, {-1, 0, 0.f}}});
        return l;
    }
};

TEST_F(LevelBoardTest, ABoardLaidOutByTapsIsCapturedExactly) {
    layOutByTaps();
    LevelBoard board(scene());
    ASSERT_TRUE(board.isEditor()) << board.error();
    EXPECT_EQ(board.cols(), kCols);
    EXPECT_EQ(board.rows(), kRows);
    EXPECT_EQ(board.capture(), twoRoutes());
}

TEST_F(LevelBoardTest, ALevelAppliedToAFreshBoardRebuildsItAndCapturesBackTheSame) {
    LevelDocument level = twoRoutes();
    level.waves = {{{{2, 4, 1.5f}, {-1, 0, 0.5f}}}, {{{7, 10, 0.5f}, {1, 3, 2.f}}}};
    LevelBoard board(scene());
    ASSERT_TRUE(succeeded(board.apply(level)));
    frames(1);
    EXPECT_EQ(writeLevelDocument(LevelBoard(scene()).capture()), writeLevelDocument(level));

    // As the cells place them: buildings under the cells, flags under their parents in order.
    EXPECT_EQ(cell(3, 1).SelfBuilding->transform().localRotation(), 180.f);
    ASSERT_EQ(routes[0]->childCount(), 2u);
    EXPECT_EQ(routes[0]->child(1)->transform().position().x, cell(3, 1).transform().position().x);
    ASSERT_EQ(spawnParent->childCount(), 2u);
    EXPECT_EQ(spawnParent->child(0)->name(), "SpawnPoint2");
    EXPECT_TRUE(bm->ThirdSpawnPointSpawned && bm->FirstSpawnPointSpawned && !bm->SecondSpawnPointSpawned);
    EXPECT_EQ(settings->_energyCount, 200);
    EXPECT_EQ(settings->_waveCount, 2);
    EXPECT_EQ(settings->_liveCount, 9);
    EXPECT_EQ(settings->EnergyCountText->text, "Energy count:\n200");

    // Records: enemy, template, count, rate and start for each group; a delay of the scene stays.
    const Wave& second = spawner->waves[1];
    EXPECT_EQ(second.enemyIndex, 7);
    EXPECT_EQ(second.countFirst, 10);
    EXPECT_EQ(second.enemyIndexSec, 1);
    EXPECT_EQ(second.secondSpawnRate, 2.f);
    EXPECT_EQ(second.startPosFir.get(), spawnParent->child(0));
    EXPECT_EQ(second.startPosSec.get(), spawnParent->child(1));
    EXPECT_EQ(second.enemyFir, panels[0]->Enemy);
    EXPECT_FALSE(spawner->waves[0].enemySec); // no enemy chosen: no template
    EXPECT_EQ(spawner->waves[2].firstCountDown, 3.f);
    // The wave panel opens on the first wave's values.
    EXPECT_EQ(wave->_enemyCountFirst, 4);
    EXPECT_EQ(wave->_spawnRateValueFirst, 1.5f);
}

TEST_F(LevelBoardTest, GroupsThatNameTheirRouteStartAtItsSpawnPointAndAreCapturedBack) {
    LevelDocument level = twoRoutes();
    // Spawn point 0 is route 3's, spawn point 1 route 1's: three groups, two on route 1's road.
    level.waves = {{{{2, 4, 1.5f, 1}, {3, 2, 1.f, 1}, {1, 6, 0.5f, 3}}}, {{{0, 5, 1.f}, {-1, 0, 0.5f}}}};
    LevelBoard board(scene());
    ASSERT_TRUE(succeeded(board.apply(level)));
    frames(1);
    const Wave& first = spawner->waves[0];
    EXPECT_EQ(first.startPosFir.get(), spawnParent->child(1));
    EXPECT_EQ(first.startPosSec.get(), spawnParent->child(1));
    EXPECT_EQ(first.startPosThird.get(), spawnParent->child(0));
    EXPECT_EQ(first.countThird, 6);
    EXPECT_EQ(spawner->waves[1].startPosFir.get(), spawnParent->child(0));
    EXPECT_EQ(writeLevelDocument(LevelBoard(scene()).capture()), writeLevelDocument(level));
}

TEST_F(LevelBoardTest, ALevelThatDoesNotFitChangesNothing) {
    layOutByTaps();
    const std::string before = writeLevelDocument(LevelBoard(scene()).capture());
    struct Case {
        const char* what;
        void (*change)(LevelDocument&);
        const char* message;
    };
    const Case cases[] = {
        {"another board size", [](LevelDocument& l) { l.cols = 22; }, "the level's board is 22 x 3 cells, this editor's is 6 x 3"},
        {"more waves than records", [](LevelDocument& l) { l.waves.resize(4); }, "the level has 4 waves, this editor plays at most 3"},
        {"a bad field", [](LevelDocument& l) { l.lives = -3; }, "lives: -3 is outside 0..999"},
        {"a board that is not empty", [](LevelDocument&) {}, "the board is not empty"},
    };
    for (const Case& c : cases) {
        LevelDocument level = twoRoutes();
        c.change(level);
        const Result<> applied = LevelBoard(scene()).apply(level);
        EXPECT_FALSE(applied) << c.what;
        EXPECT_EQ(applied.error(), c.message) << c.what;
        frames(1);
        EXPECT_EQ(writeLevelDocument(LevelBoard(scene()).capture()), before) << c.what;
    }
}

TEST_F(LevelBoardTest, AfterTheHandOverTheCaptureTakesTheHandedOverNumbersAndTheWaveOnThePanel) {
    layOutByTaps();
    editorUi->setActive(true);
    wave->gameObject().setActive(true);
    settings->SendDataToGameManager(); // counters back to their minimums
    frames(1);
    wave->EnemyCountIncrement(0);
    wave->SpawnRateIncrement(0);
    LevelDocument level = LevelBoard(scene()).capture();
    EXPECT_EQ(level.energy, 200);
    EXPECT_EQ(level.waves.size(), 3u);
    EXPECT_EQ(level.lives, 9);
    EXPECT_EQ(level.waves[0].groups[0].count, 1);
    EXPECT_EQ(level.waves[0].groups[0].rate, 1.f);
}

TEST_F(LevelBoardTest, ALaunchedLevelStartsTheBattleAsTheLastWaveDoes) {
    LevelDocument level = twoRoutes();
    LevelBoard board(scene());
    ASSERT_TRUE(succeeded(board.apply(level)));
    ASSERT_TRUE(succeeded(board.launch(level)));
    EXPECT_TRUE(spawner->CanStart);
    EXPECT_TRUE(battleUi->activeSelf());
    EXPECT_FALSE(editorUi->activeSelf());
    EXPECT_EQ(gm->GameMoney, 200);
    EXPECT_EQ(gm->LivesCount, 9);
    EXPECT_EQ(gm->WaveCountToWin, 3);
    EXPECT_TRUE(cell(0, 0).GameIsStarted);

    LevelDocument noSpawn = twoRoutes();
    noSpawn.spawnPoints.clear();
    EXPECT_EQ(checkPlayable(noSpawn).error(), "the level has no spawn point");
    LevelDocument noWay = twoRoutes();
    noWay.waypoints[2].clear();
    EXPECT_EQ(checkPlayable(noWay).error(), "route 3 has a spawn point but no waypoints");
}

} // namespace
} // namespace gh::test
