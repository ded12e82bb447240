// The editor's draft on real files in the shipped editor scene: what the player laid out comes
// back in the next run of the game, also when the first was killed mid-edit; a damaged draft is
// set aside and the editor opens empty; the shelf asks before New throws unsaved work away;
// a level played from outside leaves the draft alone.

#include "support/HeadlessFixture.h"

#include "editor/EditorDraft.h"
#include "editor/LevelBoard.h"
#include "editor/LevelCheck.h"
#include "editor/LevelDraftScr.h"
#include "editor/PlayerLevelsScr.h"
#include "editor/WaveStatsPanelScr.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "support/Succeeded.h"
#include "testbench/ScenarioRunner.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

/// One run of the game on a data folder: its own engine, preference file and log.
struct GameRun {
    // The folder carries all that lasts between runs: a second GameRun on the same dir is the next
    // start of the game, and one on a wiped dir is a first start.
    explicit GameRun(const std::string& dir)
        : prefs(dir + "/prefs.json", log), engine(backend, prefs, log, assetsDir()), runner(engine, answers) {
        // Only the echo is off; the lines are still kept, and the damaged-draft test reads them
        // from log.lines().
        log.setEcho(false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step();
    }
    // Sixty steps make a second, and the added half rounds to the nearest frame: 1.5 s gives 90.5,
    // cut to 90.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    void run(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            bool failed = false;
            runner.execute(line, ++lineNo, failed);
            // ASSERT leaves this method, not the calling test: the remaining lines are skipped and
            // the failure is recorded, but the test goes on.
            ASSERT_FALSE(failed) << line << ": " << answers.str();
        }
    }
    void openEditor() {
        ASSERT_TRUE(engine.loadSceneNow(kLevelEditorScene));
        frames(2);
    }
    // Reads the scene as it stands at the call, so the result holds edits that have not reached
    // the draft file yet.
    LevelDocument board() { return LevelBoard(engine.scene()).capture(); }
    // Looked up again at each call, so no pointer outlives a scene change. The result is used
    // without a null check, so the editor scene must be loaded.
    PlayerLevelsScr& shelf() { return *engine.scene().findFirst<PlayerLevelsScr>(true); }
    WaveStatsPanelScr& wavePanel() { return *engine.scene().findFirst<WaveStatsPanelScr>(true); }

    // Members are built in this order, whatever the constructor's list says: prefs takes the log,
    // the engine takes the backend, prefs and log, and the runner takes the engine and answers.
    // Moving one above what it uses would hand over an object not yet built.
    HeadlessBackend backend;
    Log log;
    FilePrefs prefs;
    Engine engine;
    std::ostringstream answers;
    ScenarioRunner runner;
    int lineNo = 0;
};

// These are plain character pointers, so one side of each + in the scripts must be a std::string.
constexpr const char* kPalette = "LevelEditorUI/Side/Palette/";
constexpr const char* kSettings = "LevelEditorUI/Side/Settings/";
constexpr const char* kWaves = "LevelEditorUI/WavePanel/";

class EditorDraftTest : public ::testing::Test {
protected:
    // The folder name is the same for every test in the process, so it is wiped before as well as
    // after, in case an earlier run left files behind.
    EditorDraftTest() { fs::remove_all(dir); }
    ~EditorDraftTest() override { fs::remove_all(dir); }

    std::string draftFile() const { return dir + "/" + EditorDraft::kFileName; }
    std::string read(const std::string& file) const {
        // A missing file reads as an empty string, which is why the tests check for empty before
        // they trust a draft. Binary mode keeps the bytes exact for comparison.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// A road along row 6 with a spawn point and an exit, 300 energy, 3 waves, 9 lives, handed
    /// over; wave 1 filled in and stored, wave 2 changed and not stored.
    static void layOut(GameRun& r) {
        r.run({std::string("click ") + kPalette + "RoadAcross"});
        // Columns 1 to 21 get a road piece, 21 in all; the exit and the spawn point then go on its
        // two ends.
        for (int col = 1; col < 22; ++col)
            r.run({"tap Board/Cell_" + std::to_string(col) + "_6"});
        // The order matters: the settings' Next opens the wave panel and needs its frames before
        // the panel can be clicked. The wave panel's Next stores wave 1, so the two clicks after
        // it change wave 2 on the panel alone.
        r.run({std::string("click ") + kPalette + "WayPoint1", "tap Board/Cell_21_6", std::string("click ") + kPalette + "SpawnPoint1",
               "tap Board/Cell_1_6", std::string("click ") + kSettings + "EnergyPlus", std::string("click ") + kSettings + "EnergyPlus",
               std::string("click ") + kSettings + "WavesMinus", std::string("click ") + kSettings + "WavesMinus",
               std::string("click ") + kSettings + "LivesMinus", std::string("click ") + kSettings + "Next", "frames 2",
               std::string("dropdown ") + kWaves + "Group1/EnemyChoice 2", std::string("click ") + kWaves + "Group1/CountPlus",
               std::string("click ") + kWaves + "Group1/CountPlus", std::string("click ") + kWaves + "Group1/Waves/Next",
               std::string("click ") + kWaves + "Group1/CountPlus", std::string("click ") + kWaves + "Group1/RatePlus"});
    }

    // The process id keeps test processes that run side by side out of each other's folders.
    std::string dir = (fs::temp_directory_path() / ("gridhold-draft-" + std::to_string(getpid()))).string();
};

TEST_F(EditorDraftTest, AKilledRunLeavesTheBoardTheSettingsAndTheWaveOnThePanelAsTheyWere) {
    LevelDocument before;
    std::string atTheKill;
    {
        GameRun first(dir);
        first.openEditor();
        layOut(first);
        // Longer than the second that may lie between two writes, so the last click has reached
        // the file.
        first.seconds(1.5);
        before = first.board();
        // What the disk holds now is what a kill would leave: the run is dropped from here on.
        atTheKill = read(draftFile());
    }
    ASSERT_FALSE(atTheKill.empty());
    ASSERT_EQ(before.waves.size(), 3u);
    EXPECT_EQ(before.waves[1].groups[0].count, 3) << "the second wave on the panel counts as it stands";
    // Leaving the scope above destroyed the first run, which may have written more. Wiping the
    // folder and putting back the saved bytes undoes that, and also removes the preferences, so
    // the draft alone must bring everything back.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(draftFile(), std::ios::binary) << atTheKill;

    GameRun second(dir);
    second.openEditor();
    second.frames(2);
    // Comparing the written text covers every field the level format stores in one check.
    EXPECT_EQ(writeLevelDocument(second.board()), writeLevelDocument(before));
    // The index counts from 0, so 1 is the second wave, shown to the player as "2 / 3".
    EXPECT_EQ(second.wavePanel()._waveIndex, 1) << "the wave panel is open where it was";
    EXPECT_TRUE(second.wavePanel().gameObject().activeInHierarchy());
    EXPECT_EQ(second.wavePanel()._enemyCountFirst, 3);
    EXPECT_EQ(second.wavePanel().WaveCountText->text, "2 / 3");
}

TEST_F(EditorDraftTest, TheDraftIsWrittenAtMostOnceASecondAndAtOnceWhenTheEditorIsLeft) {
    GameRun r(dir);
    r.openEditor();
    r.run({std::string("click ") + kPalette + "RoadAcross"});
    // Each piece makes the draft's content different, so the number of distinct contents stands
    // for the number of writes. The empty text read before the first write counts as one too.
    std::set<std::string> written;
    // Thirty pieces over three seconds, one every tenth of a second.
    for (int col = 0; col < 22 + 8; ++col) {
        // The first 22 pieces fill row 3, columns 0 to 21; the other eight go to row 5, columns 0
        // to 7, so no cell is used twice.
        r.run({"tap Board/Cell_" + std::to_string(col % 22) + "_" + std::to_string(col < 22 ? 3 : 5)});
        // Six frames are a tenth of a second, so 30 pieces take 180 frames; reading after each one
        // misses no write between frames.
        for (int f = 0; f < 6; ++f) {
            r.frames(1);
            written.insert(read(draftFile()));
        }
    }
    EXPECT_GE(written.size(), 3u);
    EXPECT_LE(written.size(), 5u) << "about three seconds: no more than one write a second";
    // The tower place goes down right before Menu is clicked, with no second of waiting between,
    // so it depends on the write made on leaving.
    r.run({std::string("click ") + kPalette + "TowerPlace", "tap Board/Cell_4_8", "click LevelEditorUI/Side/Menu", "frames 1"});
    const Result<EditorDraft> left = parseEditorDraft(read(draftFile()));
    ASSERT_TRUE(left) << left.error();
    // 22 and 8 road pieces and the tower place: 31.
    EXPECT_EQ(left->level.buildings.size(), 31u) << "the last piece went with the draft when the editor was left";
}

TEST_F(EditorDraftTest, ADamagedDraftIsSetAsideWithALogLineAndTheEditorOpensEmpty) {
    LevelDocument sound;
    // Two waves make 1 the highest wave index, so the "wave": 2 below is just one too far. The
    // level itself is valid, which leaves the wave or the saved name as the reason for refusal.
    sound.waves.resize(2);
    const std::string soundLevel = writeLevelDocument(sound);
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"cut short", R"({"format": "gridhold-editor-draft", "vers)", "not readable JSON"},
        {"from a newer game", R"({"format": "gridhold-editor-draft", "version": 2, "level": {}})", "version: 2 is newer"},
        {"another file", R"({"format": "gridhold-level", "version": 1})", "format: must be"},
        {"a bad level", R"({"format": "gridhold-editor-draft", "version": 1, "level": {"format": "gridhold-level"}})", "level: "},
        {"a wave beyond the level's", R"({"format": "gridhold-editor-draft", "version": 1, "wave": 2, "level": )" + soundLevel + "}",
         "wave: 2 is outside -1..1"},
        {"a saved level that is a path",
         R"({"format": "gridhold-editor-draft", "version": 1, "savedAs": "../prefs", "level": )" + soundLevel + "}", "savedAs: "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh folder per case, so a .bad file can only come from the draft just written.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(draftFile(), std::ios::binary) << k.text;
        GameRun r(dir);
        r.openEditor();
        EXPECT_TRUE(LevelBoard(r.engine.scene()).isEmpty());
        EXPECT_EQ(read(draftFile() + ".bad"), k.text) << "kept for the player to look at";
        // Also guards the back() in the message below, which needs at least one line.
        ASSERT_FALSE(r.log.lines().empty());
        bool said = false;
        // All three parts must be in the same line; spread over several they would not count.
        for (const auto& line : r.log.lines())
            said = said || (line.text.find("the draft is damaged (") != std::string::npos && line.text.find(k.why) != std::string::npos &&
                            line.text.find("the editor opens empty") != std::string::npos);
        EXPECT_TRUE(said) << r.log.lines().back().text;
    }
}

TEST_F(EditorDraftTest, NewAsksBeforeItThrowsAwayABoardThatIsNotSaved) {
    GameRun r(dir);
    r.openEditor();
    // Called straight after opening, which also shows that the scene's own settings do not count
    // as unsaved work.
    r.shelf().New(); // nothing to lose on an empty board
    EXPECT_FALSE(r.shelf().ConfirmPanel->activeSelf());
    r.frames(2);
    layOut(r);
    r.shelf().New();
    ASSERT_TRUE(r.shelf().ConfirmPanel->activeSelf());
    EXPECT_EQ(r.shelf().ConfirmText->text, "The board is not saved. Start a new one anyway?");
    r.shelf().ConfirmNo();
    r.frames(2);
    EXPECT_FALSE(LevelBoard(r.engine.scene()).isEmpty());

    // Saved, it asks no more; changed again, it asks again; Yes starts an empty board.
    r.shelf().SaveAs("Row six");
    r.shelf().New();
    EXPECT_FALSE(r.shelf().ConfirmPanel->activeSelf());
    r.frames(2);
    EXPECT_TRUE(LevelBoard(r.engine.scene()).isEmpty());
    r.shelf().Load("Row six");
    r.frames(2);
    // One changed setting is enough to make a loaded level unsaved; no piece has to move.
    r.run({std::string("click ") + kSettings + "EnergyPlus"});
    r.shelf().New();
    ASSERT_TRUE(r.shelf().ConfirmPanel->activeSelf());
    r.shelf().ConfirmYes();
    r.frames(2);
    EXPECT_TRUE(LevelBoard(r.engine.scene()).isEmpty());
    EXPECT_FALSE(fs::exists(draftFile())) << "a new board starts from the scene's own settings";
}

TEST_F(EditorDraftTest, ALevelPlayedFromOutsideLeavesTheDraftAlone) {
    {
        GameRun r(dir);
        r.openEditor();
        layOut(r);
        // Leaving through Menu writes the draft, and the scope ends this run before the file is
        // read as the reference.
        r.run({"click LevelEditorUI/Side/Menu", "frames 1"});
    }
    const std::string draft = read(draftFile());
    ASSERT_FALSE(draft.empty());
    GameRun r(dir);
    LevelDocument other;
    // A small playable level: two road pieces side by side, the spawn point on one, the exit on
    // the other and a single wave. Two pieces cannot be mistaken for the draft's 21.
    other.buildings = {{{0, 0}, PieceKind::FirstRoadLine, 0}, {{1, 0}, PieceKind::FirstRoadLine, 0}};
    other.spawnPoints = {{1, {0, 0}}};
    other.waypoints[0] = {{1, 0}};
    other.waves = {{{{0, 1, 1.f}}}};
    ASSERT_TRUE(succeeded(startPlayerLevel(r.engine, other)));
    // Past the one-second interval, so a draft wrongly kept during play would have been written by
    // now.
    r.seconds(1.5);
    r.run({"key escape", "frames 1", "click Canvas/PauseMenu/Window/Restart", "frames 2"});
    // Restart loads the scene again, a moment when the draft could have been put on the board in
    // place of the level.
    EXPECT_EQ(r.board().buildings.size(), 2u) << "Restart plays the same level";
    r.run({"key escape", "frames 1", "click Canvas/PauseMenu/Window/Menu", "frames 1"});
    EXPECT_EQ(r.engine.scene().name(), "MainMenu");
    // Compared byte for byte after play, Restart and Menu, each of which might have written or
    // removed the file.
    EXPECT_EQ(read(draftFile()), draft);
}

} // namespace
} // namespace gh::test
