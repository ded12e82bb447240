// The wave editor panel and the level settings: the board check, counts and rates, storing
// waves and going back, the enemy choices of the group panels, the hand-over and the launch.

#include "EditorFixture.h"

#include <functional>

namespace gh::test {
namespace {

// Builds a board by purchases followed by taps, shows the wave panel, calls its methods and
// compares the working fields, the labels and the spawner's wave records. Counts and rates stay in
// the panel until SetDataForWave writes them into the current wave's record and moves one wave on;
// ShowDataOfWave moves one back and reloads. A drop-down choice reaches the record at once,
// without storing. The settings tests change counters and hand them to the battle manager, from
// which the panel takes its number of waves when it starts.
class WavePanelTest : public EditorFixture {
protected:
    /// Spawn points of these routes, in this order, each on a road of its own in row 2; with
    /// waypoints, one waypoint per route in row 1.
    void placeSpawnPoints(std::initializer_list<int> spawnRoutes, bool withWayPoints) {
        int col = 0;
        for (int route : spawnRoutes) {
            // The row 1 road is laid even without waypoints, so that a test can buy the missing
            // waypoint later and tap it onto a road that is already there.
            placeAll(&InventoryLevelEditorScr::PurchaseXRoad, {{col, 2}, {col, 1}});
            // A purchase only selects what the next tap places, so it has to come before the tap
            // on the cell. A route outside 1 to 3 would select no spawn point here.
            if (route == 1) inventory->PurchaseFirstSpawnPointsForEnemy(1);
            if (route == 2) inventory->PurchaseSecondSpawnPointsForEnemy(2);
            if (route == 3) inventory->PurchaseThirdSpawnPointsForEnemy(3);
            tap(cell(col, 2));
            if (withWayPoints) {
                inventory->PurchaseWayPointsForEnemy(route);
                tap(cell(col, 1));
            }
            // Columns follow the position in the list, not the route number: {1, 3} puts route 3
            // in column 1.
            ++col;
        }
    }
    /// Shows the wave panel for `waves` waves; it starts on the next frame.
    void openWavePanel(int waves) {
        // Has to be set before the panel's first frame, because the panel takes over its WaveCount
        // when it starts.
        gm->WaveCountToWin = waves;
        wave->gameObject().setActive(true);
        frames(1);
    }
    bool shown(const Ref<Label>& label) { return label->gameObject().activeSelf(); }
    // Groups count from 0, like the group arguments of the panel's count and rate methods.
    Dropdown& dropDownOf(int group) { return *panels[static_cast<size_t>(group)]->_dropDown->getComponent<Dropdown>(); }
};

TEST_F(WavePanelTest, WithoutSpawnPointsNoGroupPanelOpensAndTheTextSaysSo) {
    openWavePanel(3);
    EXPECT_TRUE(shown(wave->NoSpawnPointText));
    EXPECT_EQ(wave->_countOfActivatedPanels, 0);
    for (DropDownMenuScr* p : panels)
        EXPECT_FALSE(p->gameObject().activeSelf());
    // The logged number is that of the spawn points on the board.
    EXPECT_TRUE(logged("CHILD - 0"));
    EXPECT_EQ(wave->WaveCount, 3);
    // The label counts waves from 1 while _waveIndex counts from 0.
    EXPECT_EQ(wave->WaveCountText->text, "1 / 3");
}

TEST_F(WavePanelTest, RoutesWithASpawnPointButNoWaypointsAreNamedAsTheyAreNow) {
    placeSpawnPoints({1, 3}, false);
    openWavePanel(2);
    EXPECT_FALSE(shown(wave->NoSpawnPointText));
    EXPECT_TRUE(shown(wave->NoWayPointsText));
    // Compared to the letter, with the double space between the routes and the space at the end.
    EXPECT_EQ(wave->NoWayPointsText->text, "Routes without waypoints: 1  3 ");
    // Two spawn points exist, as the log line below confirms, but without waypoints they open no
    // group panel.
    EXPECT_EQ(wave->_countOfActivatedPanels, 0);
    EXPECT_TRUE(logged("CHILD - 2"));

    // Route 1 gets its waypoint: the next check names route 3 alone.
    inventory->PurchaseWayPointsForEnemy(1);
    tap(cell(0, 1));
    // The check is repeated by hand after each tap; the text has to be built anew from the board,
    // not added to the earlier one.
    wave->SetPanelsActiveOnClick();
    EXPECT_EQ(wave->NoWayPointsText->text, "Routes without waypoints: 3 ");
    inventory->PurchaseWayPointsForEnemy(3);
    tap(cell(1, 1));
    wave->SetPanelsActiveOnClick();
    EXPECT_FALSE(shown(wave->NoWayPointsText));
    EXPECT_EQ(wave->_countOfActivatedPanels, 2);
}

TEST_F(WavePanelTest, OneGroupPanelOpensPerSpawnPointAlsoWhenCheckedTwice) {
    placeSpawnPoints({2, 1}, true);
    openWavePanel(2);
    // Showing the panel has already run the check once, so this is the second run. The counter
    // must start over: 2 panels, not 4.
    wave->SetPanelsActiveOnClick();
    EXPECT_EQ(wave->_countOfActivatedPanels, 2);
    // Panels open from the front by the number of spawn points. Routes 2 and 1 take panels 0 and
    // 1, whatever their route numbers are.
    EXPECT_TRUE(panels[0]->gameObject().activeSelf());
    EXPECT_TRUE(panels[1]->gameObject().activeSelf());
    EXPECT_FALSE(panels[2]->gameObject().activeSelf());
    EXPECT_EQ(panels[0]->ParentWhoGiveIndex.get(), wave);
}

TEST_F(WavePanelTest, CountsStopAtZeroRatesAtHalfASecondAndNeitherHasATop) {
    openWavePanel(2);
    // Both values already stand at their lower bound here, 0 for a count and 0.5 for a rate, so a
    // decrement must change nothing.
    wave->EnemyCountDecrement(0);
    wave->SpawnRateDecrement(0);
    EXPECT_EQ(wave->_enemyCountFirst, 0);
    EXPECT_FLOAT_EQ(wave->_spawnRateValueFirst, 0.5f);
    for (int i = 0; i < 40; ++i) {
        wave->EnemyCountIncrement(1);
        wave->SpawnRateIncrement(2);
    }
    EXPECT_EQ(wave->_enemyCountSecond, 40);
    // A rate moves in steps of 0.5 from its start at 0.5: 0.5 + 40 * 0.5 = 20.5.
    EXPECT_FLOAT_EQ(wave->_spawnRateValueThird, 20.5f);
    // A group index outside 0 to 2 must be ignored and must not fall through to a neighbouring
    // group.
    wave->EnemyCountIncrement(3); // no such group
    wave->SpawnRateIncrement(-1);
    EXPECT_EQ(wave->_enemyCountFirst + wave->_enemyCountThird, 0);
    // One step takes the first rate from 0.5 to 1, which the label shows without a decimal point.
    wave->SpawnRateIncrement(0);
    EXPECT_EQ(wave->EnemyCountTextSecond->text, "Count:\n40");
    EXPECT_EQ(wave->SpawnRateTextFirst->text, "Spawn rate:\n1");
    EXPECT_EQ(wave->SpawnRateTextThird->text, "Spawn rate:\n20.5");
    // Whole rates read as plain numbers, never in exponent form ("1e+01").
    for (int i = 0; i < 19; ++i)
        wave->SpawnRateIncrement(1);
    // 0.5 + 19 * 0.5 = 10, the first rate with two digits before the point.
    EXPECT_EQ(wave->SpawnRateTextSecond->text, "Spawn rate:\n10");
    // The final zero belongs to the number: cutting trailing zeros without regard to the decimal
    // point would give "11".
    EXPECT_EQ(shortestDecimal(110.f), "110");
    // The nearest float to 0.1 is not exactly 0.1; the text has to stop at the shortest digits
    // that still identify it.
    EXPECT_EQ(shortestDecimal(0.1f), "0.1");
}

TEST_F(WavePanelTest, StoringAWaveMovesThePanelsOnAndANewWaveStartsAsACopyOfIt) {
    placeSpawnPoints({1, 2}, true);
    openWavePanel(3);
    dropDownOf(0).setValue(4);
    // Option 0 of the drop-down means no enemy, so option 4 is enemy index 3. The record holds it
    // before anything is stored.
    EXPECT_EQ(spawner->waves[0].enemyIndex, 3);
    EXPECT_EQ(spawner->waves[0].enemyFir, panels[0]->Enemy);
    EXPECT_EQ(spawner->waves[0].startPosFir.get(), spawnParent->child(0));
    // These presses change working values only: counts 2 and 1, and the second rate from 0.5 to 1.
    wave->EnemyCountIncrement(0);
    wave->EnemyCountIncrement(0);
    wave->EnemyCountIncrement(1);
    wave->SpawnRateIncrement(1);

    wave->SetDataForWave();
    const Wave& stored = spawner->waves[0];
    EXPECT_EQ(stored.countFirst, 2);
    EXPECT_EQ(stored.countSecond, 1);
    EXPECT_FLOAT_EQ(stored.secondSpawnRate, 1);
    EXPECT_EQ(wave->_waveIndex, 1);
    for (DropDownMenuScr* p : panels)
        EXPECT_EQ(p->indexOfCustomWave, 1) << "every panel follows the wave, a closed one too";
    EXPECT_EQ(wave->WaveCountText->text, "2 / 3");
    // Wave 2 had nothing yet: it starts as wave 1, choices, counts and rates.
    EXPECT_EQ(wave->_enemyCountFirst, 2);
    EXPECT_FLOAT_EQ(wave->_spawnRateValueSecond, 1);
    EXPECT_EQ(wave->EnemyCountTextFirst->text, "Count:\n2");
    EXPECT_EQ(dropDownOf(0).value(), 4);
    // Nobody touched the drop-down after the store, so this choice came with the copy of wave 1.
    EXPECT_EQ(spawner->waves[1].enemyIndex, 3);
    EXPECT_EQ(spawner->waves[1].enemyFir, panels[0]->Enemy);
    EXPECT_EQ(spawner->waves[1].startPosFir.get(), spawnParent->child(0));
    // The countdowns, 0 here and 3 in the next record, differ per wave. Copying a whole record
    // over the next one would lose them.
    EXPECT_FLOAT_EQ(spawner->waves[1].firstCountDown, 0) << "delays come with the scene";
    EXPECT_FLOAT_EQ(spawner->waves[2].firstCountDown, 3);

    // Changed and stored, then back and forward again: the filled wave shows what it holds.
    wave->EnemyCountDecrement(0);
    dropDownOf(0).setValue(2);
    wave->SetDataForWave();
    EXPECT_FLOAT_EQ(spawner->waves[2].firstCountDown, 3) << "the copy keeps the record's own delays";
    // The store above moved on to index 2. Two steps back reach index 0, and the next store writes
    // that wave again and moves forward to index 1.
    wave->ShowDataOfWave();
    wave->ShowDataOfWave();
    wave->SetDataForWave();
    EXPECT_EQ(wave->_waveIndex, 1);
    // The first wave holds count 2. Seeing 1 proves that a wave that has been filled is reloaded,
    // not overwritten by the wave before it.
    EXPECT_EQ(wave->_enemyCountFirst, 1);
    EXPECT_EQ(dropDownOf(0).value(), 2);
    // Option 2 is index 1. Had the move written the first wave's option 4 into this record, it
    // would read 3.
    EXPECT_EQ(spawner->waves[1].enemyIndex, 1) << "opening a wave writes no choice";
}

TEST_F(WavePanelTest, GoingBackShowsTheStoredWaveAndDropsWhatWasNotStored) {
    placeSpawnPoints({1, 2}, true);
    openWavePanel(3);
    wave->ShowDataOfWave(); // from the first wave: nothing happens
    EXPECT_EQ(wave->_waveIndex, 0);
    dropDownOf(1).setValue(2);
    wave->EnemyCountIncrement(1);
    wave->SpawnRateIncrement(0);
    // The next wave starts as a copy, with second count 1 and first rate 1; the increment that
    // follows gives it a first count of 1 as well.
    wave->SetDataForWave(); // wave 0 stored
    wave->EnemyCountIncrement(0);
    wave->SetDataForWave(); // wave 1 stored
    wave->EnemyCountIncrement(2);
    wave->EnemyCountIncrement(2); // wave 2, not stored

    wave->ShowDataOfWave();
    EXPECT_EQ(wave->_waveIndex, 1);
    EXPECT_EQ(wave->_enemyCountFirst, 1);
    // The two presses on the third count lived only in the working values, and going back replaces
    // those.
    EXPECT_EQ(wave->_enemyCountThird, 0);
    // The record was not touched either, since SetDataForWave was not called for this wave.
    EXPECT_EQ(spawner->waves[2].countThird, 0);
    EXPECT_EQ(wave->EnemyCountTextFirst->text, "Count:\n1");
    wave->ShowDataOfWave();
    EXPECT_EQ(wave->_waveIndex, 0);
    EXPECT_FLOAT_EQ(wave->_spawnRateValueFirst, 1);
    EXPECT_EQ(wave->SpawnRateTextFirst->text, "Spawn rate:\n1");
    // With exactly two spawn points the second group's choice comes back.
    EXPECT_EQ(panels[1]->indexOfCustomWave, 0);
    EXPECT_EQ(dropDownOf(1).value(), 2);
}

TEST_F(WavePanelTest, WithThreeSpawnPointsTheSecondGroupIsNotRestored) {
    placeSpawnPoints({1, 2, 3}, true);
    openWavePanel(2);
    for (int g = 0; g < 3; ++g)
        dropDownOf(g).setValue(g + 1);
    wave->SetDataForWave();
    // This choice belongs to the second wave. It differs from the 2 stored for the first one,
    // which makes it visible whether going back reloads the second group.
    dropDownOf(1).setValue(5);
    wave->ShowDataOfWave();
    EXPECT_EQ(dropDownOf(0).value(), 1);
    EXPECT_EQ(dropDownOf(1).value(), 5) << "exactly two spawn points restore it, not three";
    EXPECT_EQ(dropDownOf(2).value(), 3);
}

TEST_F(WavePanelTest, ChoosingNoEnemyStoresMinusOneAndNoTemplate) {
    placeSpawnPoints({3}, true);
    openWavePanel(2);
    panels[0]->InputData(5);
    EXPECT_EQ(spawner->waves[0].enemyIndex, 4);
    // Sprites are indexed by the option, 5, and not by the enemy index, 4, because option 0 has a
    // picture of its own.
    EXPECT_EQ(panels[0]->_enemyImage->sprite, panels[0]->_imagesOfEnemies[5]);
    panels[0]->InputData(0);
    EXPECT_EQ(spawner->waves[0].enemyIndex, -1);
    EXPECT_FALSE(spawner->waves[0].enemyFir);
    // Clearing the choice removes the template but keeps the start position. The only spawn point
    // is that of route 3, yet the first group uses it: groups pair with spawn points by order.
    EXPECT_EQ(spawner->waves[0].startPosFir.get(), spawnParent->child(0));
    panels[2]->InputData(1); // a third group without a third spawn point starts nowhere
    EXPECT_EQ(spawner->waves[0].enemyIndexThird, 0);
    EXPECT_FALSE(spawner->waves[0].startPosThird);
}

TEST_F(WavePanelTest, LabelsInRussianShowTheWorkingValuesAndInEnglishTheStoredRecord) {
    struct Case {
        const char* language;
        const char* count;
        const char* rate;
    };
    for (Case k : {Case{"English", "Count:\n0", "Spawn rate:\n0"}, Case{"Russian", "Количество:\n2", "Спаун рейт:\n1"}}) {
        SCOPED_TRACE(k.language);
        wave->_checkLanguage = k.language;
        // The panel is not opened in this test, so the spawner that the English labels read from
        // is set by hand.
        wave->_enemySpawner = spawner->gameObject().refTo(spawner);
        // Working values of 2 and 1 against an untouched record of zeros: the label shows which of
        // the two it was built from.
        wave->_enemyCountFirst = 2;
        wave->_spawnRateValueFirst = 1;
        wave->UpdateText(true);
        EXPECT_EQ(wave->EnemyCountTextFirst->text, k.count);
        EXPECT_EQ(wave->SpawnRateTextFirst->text, k.rate);
    }
    wave->_checkLanguage = "German";
    // A language without texts of its own must leave the label as it is, so a marker text is put
    // there first.
    wave->EnemyCountTextFirst->text = "scene text";
    wave->UpdateText(false);
    EXPECT_EQ(wave->EnemyCountTextFirst->text, "scene text");
}

TEST_F(WavePanelTest, StoringTheLastWaveLaunchesTheBattleAndLocksTheBoard) {
    placeSpawnPoints({1}, true);
    placeAll(&InventoryLevelEditorScr::PurchaseTowerPlacement, {{4, 0}});
    // The placed tower spot carries a CellScr of its own, apart from that of the board cell
    // beneath it.
    CellScr* towerPlace = cell(4, 0).SelfBuilding->getComponent<CellScr>();
    ASSERT_TRUE(towerPlace->IsLevelEditor);
    // With a single wave the first store is also the last, and that is what launches the battle.
    openWavePanel(1);
    wave->SetDataForWave();
    EXPECT_TRUE(spawner->CanStart);
    EXPECT_TRUE(battleUi->activeSelf());
    EXPECT_FALSE(editorUi->activeSelf());
    EXPECT_FALSE(towerPlace->IsLevelEditor);
    EXPECT_TRUE(cell(5, 2).GameIsStarted);
    // The usual purchase and tap on a free cell; once the game has started they must place
    // nothing.
    inventory->PurchaseXRoad();
    tap(cell(5, 2));
    EXPECT_FALSE(cell(5, 2).hasBuilding());
}

// =============================================================================================
// [SECTION] level settings
// =============================================================================================

TEST_F(WavePanelTest, TheSettingsStartInEnglishAndStopOneStepBelowTheirMinimums) {
    EXPECT_EQ(settings->EnergyCountText->text, "Energy count:\n100");
    EXPECT_EQ(settings->WaveCountText->text, "Wave count:\n5");
    EXPECT_EQ(settings->LiveCountText->text, "HP count:\n10");

    struct Case {
        const char* counter;
        std::function<void(GameStatsLevelEditorScr&)> press;
        // A pointer to member lets one loop set and read three different counters.
        int GameStatsLevelEditorScr::*value;
        int start, presses, expected;
    };
    // Three presses go past each bound, so the later ones must have no effect: energy 200 drops to
    // 100 and stays, 1950 rises to 2050 and stays. Lives have only a lower bound, so 99 becomes
    // 102.
    const Case cases[] = {
        {"lives from 1", [](GameStatsLevelEditorScr& g) { g.HPDecrement(); }, &GameStatsLevelEditorScr::_liveCount, 1, 3, 0},
        {"energy at the minimum", [](GameStatsLevelEditorScr& g) { g.EnergyDecrement(); }, &GameStatsLevelEditorScr::_energyCount, 200, 3,
         100},
        {"waves at the minimum", [](GameStatsLevelEditorScr& g) { g.WaveDecrement(); }, &GameStatsLevelEditorScr::_waveCount, 2, 3, 1},
        {"energy to the top", [](GameStatsLevelEditorScr& g) { g.EnergyIncrement(); }, &GameStatsLevelEditorScr::_energyCount, 1950, 3,
         2050},
        {"waves to the top", [](GameStatsLevelEditorScr& g) { g.WaveIncrement(); }, &GameStatsLevelEditorScr::_waveCount, 19, 3, 20},
        {"lives have no top", [](GameStatsLevelEditorScr& g) { g.HPIncrement(); }, &GameStatsLevelEditorScr::_liveCount, 99, 3, 102},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        settings->*k.value = k.start;
        for (int i = 0; i < k.presses; ++i)
            k.press(*settings);
        EXPECT_EQ(settings->*k.value, k.expected);
    }
    // Relies on the table's last lives case, which leaves the counter at 102.
    EXPECT_EQ(settings->LiveCountText->text, "HP count:\n102");
}

TEST_F(WavePanelTest, TheHandOverWritesTheBattleManagerResetsTheCountersAndChecksTheBoard) {
    placeSpawnPoints({1}, true);
    settings->WaveDecrement();
    settings->EnergyIncrement();
    settings->HPDecrement();
    settings->SendDataToGameManager();
    EXPECT_EQ(gm->GameMoney, 200);
    EXPECT_EQ(gm->WaveCountToWin, 4);
    EXPECT_EQ(gm->LivesCount, 9);
    EXPECT_TRUE(logged("ENERGY: 300 WAVE: 4 HP: 7"));
    // After the hand-over the counters hold 200, 2 and 1, not the 100, 5 and 10 they started with.
    // The labels are not refreshed and still read 4 waves.
    EXPECT_EQ(settings->_energyCount, 200);
    EXPECT_EQ(settings->_waveCount, 2);
    EXPECT_EQ(settings->_liveCount, 1);
    EXPECT_EQ(settings->EnergyCountText->text, "Energy count:\n200") << "the labels keep the handed-over values";
    EXPECT_EQ(settings->WaveCountText->text, "Wave count:\n4");
    // The hand-over runs the board check itself, before the wave panel has been shown.
    EXPECT_TRUE(logged("CHILD - 1"));
    EXPECT_EQ(wave->_countOfActivatedPanels, 1);

    // Shown directly, since openWavePanel would overwrite the number of waves that was just handed
    // over.
    wave->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(wave->WaveCount, 4);
}

TEST_F(WavePanelTest, RussianSettingsLabelsAndOtherLanguagesLeaveTheSceneText) {
    settings->_checkLanguage = "Russian";
    settings->UpdateText();
    EXPECT_EQ(settings->EnergyCountText->text, "Кол-во энергии:\n100");
    EXPECT_EQ(settings->WaveCountText->text, "Кол-во волн:\n5");
    EXPECT_EQ(settings->LiveCountText->text, "Кол-во HP:\n10");
    settings->_checkLanguage = "French";
    // The counter goes up, but without texts for this language the label keeps the Russian 10.
    settings->HPIncrement();
    EXPECT_EQ(settings->LiveCountText->text, "Кол-во HP:\n10");
}

} // namespace
} // namespace gh::test
