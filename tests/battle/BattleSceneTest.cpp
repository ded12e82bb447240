// The battle test scene: it loads cleanly, its route runs on the road of its grid, and the
// scenario runner drives it through the game binary.

#include "battle/GameManagerScr.h"
#include "battlefield/LevelManager.h"
#include "runtime/GameObject.h"
#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"
#include "towers/CellScr.h"

#include "runtime/Json.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace gh {
namespace {

class BattleSceneTest : public test::HeadlessFixture {
protected:
    // Returns void because ASSERT_TRUE leaves its function with a plain return. One frame runs
    // before a test reads the scene.
    void load() {
        ASSERT_TRUE(engine.loadSceneFileNow(test::testDataDir() + "/scenes/battle_test.json"));
        frames(1);
    }
};

TEST_F(BattleSceneTest, LoadsWithoutErrorsAndBuildsTheWholeGrid) {
    load();
    EXPECT_EQ(errorCount(), 0u);
    EXPECT_EQ(scene().findAll<CellScr>().size(), 22u * 13u);
    ASSERT_TRUE(GameManagerScr::Instance);
    EXPECT_EQ(GameManagerScr::Instance->GameMoney, 300);
    EXPECT_EQ(GameManagerScr::Instance->platform, WhichPlatform::PC);
    EXPECT_TRUE(logged("PC"));
    EXPECT_TRUE(ads->initialized());
}

TEST_F(BattleSceneTest, TheRouteFromTheSpawnPointRunsOnRoadCellsOnly) {
    load();
    LevelManager* lm = scene().findFirst<LevelManager>();
    GameObject* route = scene().find("WayPoints0");
    GameObject* spawn = scene().find("SpawnPoints/Spawn0");
    ASSERT_TRUE(lm && route && spawn);
    // Turns a position into {column, row}: column 0 is centred at x = -9.6, row 0 at y = 5.4,
    // cells measure 0.8 and rows count downwards. At x = -8.0 the quotient is 1.6 / 0.8, so column
    // 2. Rounding matters: a float result just under 2 would otherwise be cut to 1.
    auto cellOf = [](Vec3 p) {
        return std::array<int, 2>{static_cast<int>(std::lround((p.x + 9.6f) / 0.8f)), static_cast<int>(std::lround((5.4f - p.y) / 0.8f))};
    };
    std::array<int, 2> at = cellOf(spawn->transform().position());
    for (size_t i = 0; i < route->childCount(); ++i) {
        const std::array<int, 2> to = cellOf(route->child(i)->transform().position());
        ASSERT_TRUE(at[0] == to[0] || at[1] == to[1]) << "point " << i << " is not straight ahead";
        // Every grid cell on the way, the point's own included, is a road cell.
        while (at != to) {
            // The two comparisons give the direction as +1, 0 or -1: going from column 3 to 7 adds
            // 1 - 0. The check above guarantees that only one axis differs, so the walk never cuts
            // a corner.
            at[0] += (to[0] > at[0]) - (to[0] < at[0]);
            at[1] += (to[1] > at[1]) - (to[1] < at[1]);
            // Cells outside the grid must not index allCells. The step is already taken, so
            // skipping the check still brings the walk closer to its end.
            if (at[0] < 0 || at[0] >= 22 || at[1] < 0 || at[1] >= 13) continue;
            GameObject* cell = lm->allCells[static_cast<size_t>(at[1])][static_cast<size_t>(at[0])].get();
            ASSERT_TRUE(cell);
            EXPECT_TRUE(cell->getComponent<CellScr>()->isGround) << "column " << at[0] << ", row " << at[1];
        }
    }
    // The exit lies beyond the grid's right edge.
    EXPECT_GE(cellOf(route->child(route->childCount() - 1)->transform().position())[0], 22);
}

TEST(BattleScenarioTest, TheBasicScenarioPassesThroughTheGameBinary) {
    std::string output;
    // Exit code 0 alone does not pass: the captured output must also be free of the lower-case
    // text "error", wherever it appears. The output is streamed into both messages, so a failure
    // shows what the game printed.
    EXPECT_EQ(test::runScenario(gh::test::scenarioPath("battle_basics.txt"), output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST(BattleScenarioTest, CountersPauseAndResultPanelsNeverStackWithOtherDialogs) {
    std::string output;
    EXPECT_EQ(test::runScenario(gh::test::scenarioPath("battle_dialogs.txt"), output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST(BattleScenarioTest, BuildingSellingKillsLostLivesAndTheResultAreHeardAndSeen) {
    std::string output;
    EXPECT_EQ(test::runScenario(gh::test::scenarioPath("battle_feedback.txt"), output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

// The menu reads the stored lobby money at its start; a run that goes straight into a battle
// (--scene, a replay, a saved level) must not pay the salary on top of the run's 0 instead.
TEST(BattleScenarioTest, AWinInARunThatNeverShowedTheMenuAddsTheSalaryToTheStoredMoney) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gridhold-salary-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json") << R"({"Language": "English", "MonInLob": 5, "levels": 4})";
    std::ofstream(dir / "win.txt") << "set @GameManagerScr.WaveCount 100\n"
                                      "call @GameManagerScr.UpdateText\n"
                                      "expect text @GameManagerScr.resultSalaryText == \"700$\"\n";
    std::string output;
    EXPECT_EQ(test::runGame("--headless --quiet --scene level3 --prefs \"" + (dir / "prefs.json").string() + "\" --script \"" +
                                (dir / "win.txt").string() + "\"",
                            output),
              0)
        << output;
    std::ifstream in(dir / "prefs.json");
    const json stored = json::parse(in, nullptr, false);
    EXPECT_EQ(stored.value("MonInLob", -1), 705) << stored.dump();
    fs::remove_all(dir);
}

} // namespace
} // namespace gh
