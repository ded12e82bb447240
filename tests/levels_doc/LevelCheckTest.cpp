// The level check in the shipped editor scene: the greedy player wins an easy level and loses
// an impossible one; the command line plays a level from a file or a code, and refuses bad
// input with one clear line.

#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include "battle/BattleStatsScr.h"
#include "battle/GameManagerScr.h"
#include "editor/LevelBoard.h"
#include "editor/LevelCheck.h"
#include "editor/LevelStore.h"
#include "editor/ShareCode.h"
#include "enemies/EnemySpawnScr.h"
#include "support/Succeeded.h"
#include "towers/CellScr.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gh::test {
namespace {

/// A straight road across the middle row of the shipped 22 x 13 board, one route along it,
/// and (when asked) tower places on both sides.
LevelDocument straightRoad(int energy, int lives, std::vector<LevelWave> waves, bool towerPlaces = true) {
    LevelDocument l;
    l.name = "Straight road";
    // Tower places go to columns 2, 5, 8, 11, 14 and 17 of rows 5 and 7. The buildings are pushed
    // row by row, 5, then 6, then 7, which is the order in which the editor board captures them; a
    // later test compares the two lists as they stand.
    if (towerPlaces)
        for (int col = 2; col < 20; col += 3)
            l.buildings.push_back({{col, 5}, PieceKind::TowerPlace, 0});
    for (int col = 0; col < 22; ++col)
        l.buildings.push_back({{col, 6}, PieceKind::FirstRoadLine, 0});
    if (towerPlaces)
        for (int col = 2; col < 20; col += 3)
            l.buildings.push_back({{col, 7}, PieceKind::TowerPlace, 0});
    // Index 0 holds route 1. Its spawn point is at column 0 and its only waypoint at column 21, so
    // the route covers the road from end to end.
    l.waypoints[0] = {{21, 6}};
    l.spawnPoints = {{1, {0, 6}}};
    l.energy = energy;
    l.lives = lives;
    l.waves = std::move(waves);
    return l;
}

// One group a wave, 4 and then 6 of enemy 0. The tests below count on the sum of 10 kills.
LevelDocument easyLevel() { return straightRoad(1000, 10, {{{{0, 4, 1.5f}}}, {{{0, 6, 1.5f}}}}); }
// The groups go together with the spawn points. A group that names no route needs a spawn point at
// its own position, so a level that kept its groups would break that rule as well and could be
// refused with another message.
LevelDocument withoutSpawnPoint() {
    LevelDocument l = easyLevel();
    l.spawnPoints.clear();
    for (LevelWave& w : l.waves)
        w.groups.clear();
    return l;
}
/// One life, little energy and a flood of armoured enemies.
LevelDocument impossibleLevel() { return straightRoad(100, 1, {{{{8, 200, 0.5f}}}}); }

class LevelCheckTest : public HeadlessFixture {};

TEST_F(LevelCheckTest, TheGreedyPlayerWinsAnEasyLevel) {
    LevelCheckResult r = checkLevel(engine, easyLevel());
    EXPECT_EQ(r.result, "won") << r.error;
    EXPECT_EQ(r.lives, 10);
    EXPECT_EQ(r.wave, 2);
    EXPECT_EQ(r.waves, 2);
    EXPECT_GT(r.seconds, 10);
    int towers = 0;
    for (CellScr* c : scene().findAll<CellScr>())
        towers += c->hasTower();
    EXPECT_GT(towers, 0);
    // The statistics begin at the launch, with the level's energy, and count every enemy.
    const BattleStatsScr* stats = BattleStatsScr::of(scene());
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->startEnergy, 1000);
    // The books must balance: starting energy plus earnings minus spending is the money left after
    // the battle.
    EXPECT_EQ(stats->startEnergy + stats->energyEarned - stats->energySpent, GameManagerScr::Instance->GameMoney);
    EXPECT_EQ(r.stats.value("kills", -1), 10);
    EXPECT_EQ(r.stats["killsPerWave"], (ordered_json{4, 6}));
    EXPECT_EQ(r.stats.value("towersBuilt", -1), towers);
    // For a missing key this operator inserts a null, and null counts as empty, so an absent entry
    // fails here just as an empty one does.
    EXPECT_FALSE(r.stats["damage"].empty());
    EXPECT_NE(toJsonLine(r).find(",\"stats\":{\"kills\":10,"), std::string::npos) << toJsonLine(r);
}

TEST_F(LevelCheckTest, TheGreedyPlayerLosesAnImpossibleLevel) {
    LevelCheckResult r = checkLevel(engine, impossibleLevel());
    EXPECT_EQ(r.result, "lost") << r.error;
    EXPECT_EQ(r.lives, 0);
    EXPECT_EQ(r.wave, 1);
    // A backward search from position 0 can match only at the start, so 0 means that the line
    // begins with this text. The number of seconds is left open.
    EXPECT_EQ(toJsonLine(r).rfind("{\"result\":\"lost\",\"lives\":0,\"wave\":1,\"waves\":1,\"seconds\":", 0), 0u) << toJsonLine(r);
}

TEST_F(LevelCheckTest, ALevelWhoseRouteLeavesTheRoadIsPlayedAndTheLineSaysWhere) {
    // The road is row 6 alone. The second leg moves one column and two rows, so it enters row 7
    // still in column 20 and changes to column 21 halfway: (20, 6), (20, 7), (21, 7), (21, 8). The
    // first leg stays on the road and is not reported.
    LevelDocument l = straightRoad(1000, 10, {{{{0, 1, 1.f}}}});
    l.waypoints[0] = {{20, 6}, {21, 8}}; // the exit two cells below the road's end
    LevelCheckResult r = checkLevel(engine, l);
    EXPECT_EQ(r.result, "won") << r.error;
    const std::string line = toJsonLine(r);
    EXPECT_NE(line.find(R"(,"offRoad":[{"route":1,"from":[20,6],"to":[21,8],"cells":[[20,6],[20,7],[21,7],[21,8]]}])"), std::string::npos)
        << line;
    EXPECT_EQ(toJsonLine(checkLevel(engine, easyLevel())).find("offRoad"), std::string::npos) << "said only when a route leaves the road";
}

TEST_F(LevelCheckTest, AStartedLevelIsTheEditorsBattleWithTheLevelsNumbers) {
    ASSERT_TRUE(succeeded(startPlayerLevel(engine, easyLevel())));
    EXPECT_EQ(scene().name(), kLevelEditorScene);
    GameManagerScr* gm = GameManagerScr::Instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GameMoney, 1000);
    EXPECT_EQ(gm->LivesCount, 10);
    EXPECT_EQ(gm->WaveCountToWin, 2);
    EXPECT_TRUE(scene().findFirst<EnemySpawnScr>()->CanStart);
    EXPECT_FALSE(scene().findByPath("LevelEditorUI")->activeSelf());
    EXPECT_EQ(LevelBoard(scene()).capture().buildings, easyLevel().buildings);

    const Result<> refused = startPlayerLevel(engine, withoutSpawnPoint());
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the level has no spawn point");
}

// =============================================================================================
// [SECTION] the command line
// =============================================================================================

class LevelCommandLineTest : public ::testing::Test {
protected:
    // Makes the directory on first use and returns the path of the new file. The stream is a
    // temporary, closed at the end of its statement, so a game started afterwards reads the
    // complete text.
    std::string file(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The framework builds a new fixture for each test, so this empties the directory between
    // tests. If no file was written there is no directory, which remove_all accepts.
    ~LevelCommandLineTest() override { std::filesystem::remove_all(dir); }
    // The process id keeps test programs that run at the same time apart.
    std::string dir = std::filesystem::temp_directory_path().string() + "/gridhold-levels-" + std::to_string(getpid());
};

TEST_F(LevelCommandLineTest, CheckLevelPrintsOneJsonLineForAFileOrACode) {
    std::string out;
    EXPECT_EQ(runGame("--check-level \"" + file("easy.json", writeLevelDocument(easyLevel())) + "\"", out, false), 0);
    EXPECT_EQ(out.rfind("{\"result\":\"won\",\"lives\":10,\"wave\":2,\"waves\":2,\"seconds\":", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    out.clear();
    // A lost level also exits with 0: the exit code says that the level could be played, and the
    // line says who won. Input that cannot be played exits with 1, as the next test shows.
    EXPECT_EQ(runGame("--check-level " + ShareCode::encode(impossibleLevel()), out, false), 0);
    EXPECT_EQ(out.rfind("{\"result\":\"lost\",", 0), 0u) << out;
}

TEST_F(LevelCommandLineTest, BadLevelsOnTheCommandLineAreOneClearLine) {
    const std::string code = ShareCode::encode(easyLevel());
    struct Case {
        const char* what;
        std::string args;
        const char* line;
    };
    // Half a code still begins with its prefix, so it is reported as a code cut short and not
    // looked up as the name of a saved level.
    const Case cases[] = {
        {"a missing file", "--check-level \"" + dir + "/none.json\"", "cannot open the level file"},
        {"a damaged file", "--check-level \"" + file("bad.json", "{\"format\": \"gridhold-level\"") + "\"",
         "the level is not readable JSON"},
        {"a truncated code", "--check-level " + code.substr(0, code.size() / 2), "the code is cut short"},
        {"an unplayable level", "--check-level " + ShareCode::encode(withoutSpawnPoint()), "the level has no spawn point"},
        {"a name that is nothing", "--check-level \"Nowhere road\"", "no level file, share code or saved level \"Nowhere road\""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(runGame(c.args + " --quiet", out), 1) << c.what;
        EXPECT_NE(out.find(c.line), std::string::npos) << c.what << ": " << out;
    }
}

TEST_F(LevelCommandLineTest, ALevelThatCannotBePlayedOpensTheMainMenuWhichSaysWhy) {
    // Unlike --check-level, --level with a bad code does not exit with 1: the game goes on to its
    // menu. The script therefore checks from inside the game that the menu is there and gives the
    // reason.
    const std::string script =
        file("menu.txt", "expect count @LevelManagerMainMenu == 1\n"
                         "frames 1\n"
                         "expect text Canvas/CrashNotice == \"The level \u201cGH1-\u201d cannot be played: the code is "
                         "cut short\"\n");
    std::string out;
    EXPECT_EQ(runGame("--headless --quiet --level GH1- --script \"" + script + "\"", out), 0) << out;
    EXPECT_NE(out.find("gridhold: --level: the code is cut short"), std::string::npos) << out;
}

TEST_F(LevelCommandLineTest, ASavedLevelIsFoundByTheNameTheShelfShows) {
    LevelDocument level = easyLevel();
    level.name = "Long road: take two"; // a name that is no file name
    // The level goes into a levels folder next to the preferences file. The runs below pass only
    // --prefs, so the game must find the folder from that path.
    ASSERT_TRUE(succeeded(LevelStore(dir + "/levels").save(level)));
    const std::string script = file("play.txt", "expect @GameManagerScr.GameMoney == 1000\nexpect @EnemySpawnScr.CanStart == true\n");
    std::string out;
    EXPECT_EQ(
        runGame("--headless --quiet --prefs \"" + dir + "/prefs.json\" --level \"Long road: take two\" --script \"" + script + "\"", out),
        0)
        << out;
    out.clear();
    EXPECT_EQ(runGame("--check-level \"Long road: take two\" --prefs \"" + dir + "/prefs.json\"", out, false), 0);
    EXPECT_EQ(out.rfind("{\"result\":\"won\"", 0), 0u) << out;
}

TEST_F(LevelCommandLineTest, LevelStartsInItsBattleAndAScriptCanPlayIt) {
    // The first three expectations stand before any wait, so the battle must already be started
    // when the script begins.
    const std::string script = file("play.txt", "expect @GameManagerScr.WaveCountToWin == 2\n"
                                                "expect @GameManagerScr.GameMoney == 1000\n"
                                                "expect @EnemySpawnScr.CanStart == true\n"
                                                "wait 60\n"
                                                "expect active Canvas/Hud == true\n");
    std::string out;
    EXPECT_EQ(
        runGame("--headless --quiet --level \"" + file("easy.json", writeLevelDocument(easyLevel())) + "\" --script \"" + script + "\"",
                out),
        0)
        << out;
}

} // namespace
} // namespace gh::test
