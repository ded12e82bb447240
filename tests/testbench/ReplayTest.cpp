// Replays: a recorded run plays back to the same state dump, and a replay file that is
// damaged, hostile or made with other game data is refused with a line that says why.

#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include "editor/EditorDraft.h"
#include "editor/LevelStore.h"
#include "editor/ShareCode.h"
#include "support/Succeeded.h"
#include "testbench/Replay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Runs the game as a separate process twice, once recording a script and once playing the
// recording, and compares the JSON state dumps both runs write on exit. The replay helper passes
// no preferences or phone option, so whatever shaped the recorded run has to come out of the
// replay file. Further tests hand over broken files, either in process through Replay::load or to
// the game itself, and look for the part of the message that names the reason. Every test keeps
// its files in one folder of its own.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each test a private folder and the two halves of a round trip: record, then replay. Their
// dumps go to different files, so both are there to compare at the end.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("gridhold-replay-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterized test's name holds a slash, as in "Name/0", so more than one level of
        // folder may have to be created.
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, because the failure messages name the dumps in it for
        // comparing.
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path file(const std::string& name) const { return dir / name; }
    /// Records this script headless; its state dump goes to `dump`.
    void record(const std::string& script, const fs::path& replay, const fs::path& dump, const std::string& extraArgs = "") {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully on disk before the game process opens it.
        std::ofstream(file("script.txt")) << script;
        std::string out;
        // extraArgs is joined straight onto "--record", so a caller that passes any must end them
        // with a space. The assertion also covers the script's own expectations, as far as they
        // turn the exit code from 0, and it leaves only this helper when it fails.
        ASSERT_EQ(runScenario(file("script.txt").string(), out,
                              extraArgs + "--record \"" + replay.string() + "\" --dump-on-exit \"" + dump.string() + "\""),
                  0)
            << out;
    }
    // Returns the game's exit code and leaves judging it to the caller, since some tests want a
    // refusal. The output is appended to what out already holds.
    int replay(const fs::path& replay, const fs::path& dump, std::string& out) {
        return runGame("--headless --quiet --replay \"" + replay.string() + "\" --dump-on-exit \"" + dump.string() + "\"", out);
    }

    fs::path dir;
};

// A battle with everything a player feeds the game: lobby purchases, the tutorial skipped, taps
// on a cell and the shop, the speed keys and the script's speed, a focus loss and Escape.
const char* kBattle = R"(prefs set DamageOfSMG 1
prefs set Language "Russian"
scene level1
click TutorialUI/Bubble/Skip
tap cell 6 4
click @ShopItemScr#0
key 3
wait 12.5
tap cell 10 6
click @ShopItemScr#0
speed 2
focus lost
wait 1
key escape
key speed
wait 20
hover cell 12 7
)";

TEST_F(ReplayTest, ARecordedBattlePlaysBackToTheSameStateDump) {
    record(kBattle, file("battle.replay"), file("recorded.json"));
    std::string out;
    ASSERT_EQ(replay(file("battle.replay"), file("replayed.json"), out), 0) << out;
    const json recorded = json::parse(readFile(file("recorded.json")));
    const json replayed = json::parse(readFile(file("replayed.json")));
    // The script's waits add up to 12.5 + 1 + 20 = 33.5 seconds, which at 60 frames a second is
    // 2010 frames. A run that stopped early would fall short, and two equally short dumps could
    // otherwise still match.
    EXPECT_GT(recorded["frame"].get<long long>(), 2000) << "the battle ran its half a minute";
    EXPECT_EQ(recorded["prefs"]["DamageOfSMG"], 1);
    // The comparison is made inside EXPECT_TRUE so that a failure prints the two file names;
    // EXPECT_EQ would print both dumps whole.
    EXPECT_TRUE(recorded == replayed) << "the dumps differ; compare " << file("recorded.json") << " and " << file("replayed.json");
}

TEST_F(ReplayTest, ABattlePlayedAsOnAPhonePlaysBackAsOnAPhone) {
    std::ofstream(file("script.txt")) << "scene level2\ntap cell 10 6\nframes 3\n";
    std::string out;
    ASSERT_EQ(
        runScenario(file("script.txt").string(), out,
                    "--phone --record \"" + file("phone.replay").string() + "\" --dump-on-exit \"" + file("recorded.json").string() + "\""),
        0)
        << out;
    // The replay call below has no --phone option, so the mode must be stored in the recording.
    EXPECT_EQ(json::parse(readFile(file("phone.replay")))["phone"], true);
    ASSERT_EQ(replay(file("phone.replay"), file("replayed.json"), out), 0) << out;
    EXPECT_TRUE(json::parse(readFile(file("recorded.json"))) == json::parse(readFile(file("replayed.json"))))
        << "the phone's opening zoom, and the cell the tap found under it, came back";
}

// A shared level, "Easy road": two waves on one route.
const char* kCode =
    "GH1-eNqtlsFrgzAUxv-V4nkbxlbT9b7bDmVX8ZDW1AXSRGKqiPR_30u0ZWywDb4dhPdevt-"
    "Lkg9fpuRk3Vn4ZLdKGqfqd6vrRy17qZOHVdJL1ylraJFRZsRZBt2L6MaVs6IOkoMVrqbqlByt7ijIMqo6O4SYra-"
    "USCNdM4Y0TVPKteplXA3J4aJ0rUwTCmVsEnrMLSjKKWqVPMaNvR2k22tBWRR44ee3S2mbG5sD7BZgGUPgDQJzAE7vbPGZPSnX-"
    "Tc641dlftwbwzMMX2P4BsNzDC8wnGP4FsOfQdugtgN9x0DjMdB5DLQeA73HQPMx0H0MtB8D_ZeB_sv-7b_"
    "HgQHHgQHHkQHHkQHHkQH3V7iiwiDG1irj49WiLMOZFRUtlPEJiq4Vg9nfNRP1uHi5jLVv83FpOl9eSNyQul1iuuOcx0V-tBfjb-NFzP2e8msVv-g3qPgKVdcPnCnZ4A";
// The editor's level shelf, which holds the shared level already: the code pasted from the
// clipboard, its name edited and typed (Cyrillic too) and saved with Enter beside it, then a
// paste of something that is no code. What was typed, what each paste read and the levels on
// the shelf come back in the playback.
const std::string kShelf = std::string(R"(prefs set Language "English"
scene LevelEditor
click LevelEditorUI/Side/Levels
clipboard ")") + kCode + R"("
click LevelEditorUI/LevelsPanel/Window/Paste
frames 2
clipboard "a shopping list"
click LevelEditorUI/Side/Levels
click LevelEditorUI/LevelsPanel/Window/NameField
key end
key backspace
key backspace
key left
key delete
type " на юг"
expect @TextInput.text == "Easy r на юг"
key enter
frames 1
expect text LevelEditorUI/LevelsPanel/Window/Status == "Saved “Easy r на юг”"
expect count LevelEditorUI/LevelsPanel/Window/List == 2
click LevelEditorUI/LevelsPanel/Window/Paste
frames 1
clipboard "the player copied something else meanwhile"
)";

TEST_F(ReplayTest, TypedTextClipboardPastesAndTheSavedLevelsPlayBack) {
    // The player's shelf already holds the shared level, saved in an earlier run.
    fs::create_directories(file("player"));
    std::ofstream(file("player/prefs.json")) << "{}";
    Result<LevelDocument> level = ShareCode::decode(kCode);
    ASSERT_TRUE(level) << level.error();
    // With "Easy road" already on the shelf, saving the pasted copy under a new name makes the two
    // entries the script counts.
    ASSERT_TRUE(succeeded(LevelStore(file("player/levels").string()).save(*level)));

    record(kShelf, file("shelf.replay"), file("recorded.json"), "--prefs \"" + file("player/prefs.json").string() + "\" ");
    // How the script gets this name from "Easy road": two backspaces at the end leave "Easy ro",
    // left and delete take away the "o", and the typed text follows "Easy r".
    const fs::path typed = file("player/levels/Easy r на юг.json");
    ASSERT_TRUE(fs::exists(typed)) << "the recorded run saved the level under the typed name";
    // Removed so that the last check means something: if the file is there again after the
    // playback, the playback wrote it.
    fs::remove(typed);
    std::string out;
    ASSERT_EQ(replay(file("shelf.replay"), file("replayed.json"), out), 0) << out;
    const json recorded = json::parse(readFile(file("recorded.json")));
    const json replayed = json::parse(readFile(file("replayed.json")));
    // The clipboard is changed to "a shopping list" after the first paste, so the paste that
    // follows the save has to fail, and the dump has to show that.
    EXPECT_NE(recorded.dump().find("Not a level code"), std::string::npos) << "the second paste read no code";
    EXPECT_TRUE(recorded == replayed) << "the dumps differ; compare " << file("recorded.json") << " and " << file("replayed.json");
    EXPECT_FALSE(fs::exists(typed)) << "the playback saves nothing on the player's shelf";
}

TEST_F(ReplayTest, ALevelNamedOnTheCommandLineAndTheEditorsDraftPlayBack) {
    // The level on the player's shelf, played by the name the shelf shows it under.
    fs::create_directories(file("player"));
    std::ofstream(file("player/prefs.json")) << "{}";
    Result<LevelDocument> level = ShareCode::decode(kCode);
    ASSERT_TRUE(level) << level.error();
    ASSERT_TRUE(succeeded(LevelStore(file("player/levels").string()).save(*level)));
    const std::string prefs = "--prefs \"" + file("player/prefs.json").string() + "\" ";
    // The script has no scene command, because --level already starts the battle. Its first line
    // checks that the level is up before the wait, and Escape at the end leads back to the editor,
    // as the dump's scene confirms.
    record("expect @EnemySpawnScr.CanStart == true\nwait 25\nkey escape\nframes 2\n", file("level.replay"), file("recorded.json"),
           prefs + "--level \"" + level->name + "\" ");
    std::string out;
    ASSERT_EQ(replay(file("level.replay"), file("replayed.json"), out), 0) << out;
    // Not const, because the draft half of the test reads its own dump into it.
    json recorded = json::parse(readFile(file("recorded.json")));
    EXPECT_EQ(recorded["scene"], "LevelEditor");
    EXPECT_TRUE(recorded == json::parse(readFile(file("replayed.json"))))
        << "the dumps differ; compare " << file("recorded.json") << " and " << file("replayed.json");

    // The editor opens with the draft it found, in the recording and in the playback alike.
    std::ofstream(file("player/editor-draft.json")) << writeEditorDraft({*level, "", -1});
    // Same preferences file as before: the game finds the draft, like the saved levels, in the
    // folder that file is in. The dump names are used again, so the first half's dumps are
    // overwritten.
    record("scene LevelEditor\nframes 3\nexpect count SpawnPointParent == 1\n", file("draft.replay"), file("recorded.json"), prefs);
    // With the draft gone from disk, the playback can only open with the one the recording
    // carries, and a draft found here afterwards would be a new one.
    fs::remove(file("player/editor-draft.json"));
    ASSERT_EQ(replay(file("draft.replay"), file("replayed.json"), out), 0) << out;
    recorded = json::parse(readFile(file("recorded.json")));
    EXPECT_TRUE(recorded == json::parse(readFile(file("replayed.json"))))
        << "the dumps differ; compare " << file("recorded.json") << " and " << file("replayed.json");
    EXPECT_FALSE(fs::exists(file("player/editor-draft.json"))) << "the playback writes no draft";
}

TEST_F(ReplayTest, APlaybackLeavesThePlayersProgressAlone) {
    // A recorded win: it stores stars, the next level and lobby money, in the recording's store.
    record(readFile(scenarioPath("levels/level1_win.txt")), file("won.replay"), file("won.json"));
    // Proves that the recorded run did store progress. Without it, the check on the untouched file
    // would pass even for a battle that won nothing.
    ASSERT_EQ(json::parse(readFile(file("won.json")))["prefs"]["levels"], 2);
    std::ofstream(file("progress.json")) << R"({"levels": 1})";
    std::string out;
    // Called directly because the replay helper takes no preferences file. This one says level 1
    // while the recording ends at 2, so a playback that saved its win would change it.
    ASSERT_EQ(
        runGame("--headless --quiet --prefs \"" + file("progress.json").string() + "\" --replay \"" + file("won.replay").string() + "\"",
                out),
        0)
        << out;
    // Both sides are parsed, so a difference in spacing alone would not count.
    EXPECT_EQ(json::parse(readFile(file("progress.json"))), json::parse(R"({"levels": 1})"));
}

// The keyboard's and pads' scripts: each plays through as it says (level 1 won with the keys
// alone), and its recording plays back to the same state, the focus and the highlight included.
class InputScriptReplayTest : public ReplayTest, public ::testing::WithParamInterface<const char*> {};

// The parameter is a file name under tests/scenarios. A script that fails on its own already fails
// in record, before the playback is tried.
TEST_P(InputScriptReplayTest, PlaysThroughAndBackToTheSameStateDump) {
    record(readFile(scenarioPath(GetParam())), file("keys.replay"), file("recorded.json"));
    std::string out;
    ASSERT_EQ(replay(file("keys.replay"), file("replayed.json"), out), 0) << out;
    const json recorded = json::parse(readFile(file("recorded.json")));
    // Guards against a script that ends up under pointer control, which would leave the keyboard
    // and pad focus untested.
    EXPECT_NE(recorded["focus"]["input"], "pointer");
    EXPECT_TRUE(recorded == json::parse(readFile(file("replayed.json"))))
        << "the dumps differ; compare " << file("recorded.json") << " and " << file("replayed.json");
}

// A script added to this list gets both the run and the round trip.
INSTANTIATE_TEST_SUITE_P(Scripts, InputScriptReplayTest,
                         ::testing::Values("keyboard_level1.txt", "keyboard_battle.txt", "keyboard_editor.txt", "pad_level1.txt"));

// =============================================================================================
// [SECTION] refused files
// =============================================================================================

struct BadReplay {
    // Shown as the trace of a failing case.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes in through the good recording.
    std::string (*make)(const json& good); // the file's text, from a good recording
    const char* says;                      // what the refusal says
};

// Takes the recording by value, so each case changes its own copy and the good one stays whole for
// the next. The pointer is a JSON Pointer: "/frames/0/2" is the third value of the first entry in
// "frames". A member that does not exist yet is created.
std::string with(json j, const std::string& pointer, const json& value) {
    j[json::json_pointer(pointer)] = value;
    return j.dump();
}

const BadReplay kBad[] = {
    {"an empty file", [](const json&) { return std::string(); }, "not valid JSON"},
    {"text that is no JSON", [](const json&) { return std::string("replay of level 1, frames: many"); }, "not valid JSON"},
    {"a cut-off file", [](const json& g) { return g.dump().substr(0, g.dump().size() / 2); }, "not valid JSON"},
    {"a million nested lists", [](const json&) { return std::string(1000000, '['); }, "nest deeper"},
    {"another program's JSON", [](const json&) { return std::string(R"({"scenes": ["MainMenu"]})"); }, "not a replay"},
    {"a newer format", [](const json& g) { return with(g, "/version", 2); }, "replay format 2"},
    {"other game data", [](const json& g) { return with(g, "/data", std::string(64, 'a')); }, "other game data"},
    {"a start scene outside the game", [](const json& g) { return with(g, "/scene", "../../../etc/passwd"); }, "no scene of the game"},
    {"a screen of no size",
     [](const json& g) {
         // Only the width is zero; the height stays usable, so one bad side must be enough for a
         // refusal.
         return with(g, "/screen", json::array({0, 720}));
     },
     "the screen"},
    {"a phone that is neither true nor false", [](const json& g) { return with(g, "/phone", "yes"); }, "\"phone\""},
    {"a saved level named like a path",
     [](const json& g) {
         // The nested braces build an object with one member, the name mapped to the text "{}",
         // not an array.
         return with(g, "/levels", json{{"../../.bashrc", "{}"}});
     },
     "saved level \"../../.bashrc\""},
    {"a preference that is a list", [](const json& g) { return with(g, "/prefs/levels", json::array({1})); }, "preference \"levels\""},
    {"a frame time of minus a second", [](const json& g) { return with(g, "/frames/0/0", -1); }, "frame time"},
    {"a frame time of an hour", [](const json& g) { return with(g, "/frames/0/0", 3600); }, "frame time"},
    {"four simulation frames a drawn frame", [](const json& g) { return with(g, "/frames/0/1", 4); }, "1 to 3"},
    {"a trillion frames", [](const json& g) { return with(g, "/frames/0/2", 1000000000000LL); }, "count of frames"},
    {"an event past the last frame", [](const json& g) { return with(g, "/events/1/0", 1000000); }, "past the last frame"},
    {"events out of order", [](const json& g) { return with(g, "/events/0/0", 5); }, "out of order"},
    {"an input of an unknown kind",
     [](const json& g) {
         // An event is a list: the frame number, the kind of input, then its values. Here the
         // frame number stays small and only the kind is unknown, so the refusal has to be about
         // the kind.
         return with(g, "/events/1", json::array({1, "teleport", 3}));
     },
     "no input is called"},
    {"a pointer far beyond any screen",
     [](const json& g) {
         // 1e300 is still a finite number and valid JSON, so parsing lets it through and the check
         // on the values has to catch it.
         return with(g, "/events/2", json::array({2, "move", 1e300, 5}));
     },
     "\"move\" input with values"},
    {"a pointer without a position",
     [](const json& g) {
         // The right kind with no values at all, so the length of the list must be checked before
         // the position is read.
         return with(g, "/events/2", json::array({2, "move"}));
     },
     "\"move\" input"},
    {"a key the game has no use for",
     [](const json& g) {
         return with(g, "/events/1", json::array({1, "key", "alt-f4"}));
     },
     "\"key\""},
    {"a scene load outside the game",
     [](const json& g) {
         return with(g, "/events/0", json::array({0, "scene", "/tmp/evil"}));
     },
     "\"scene\""},
    {"a speed of ten",
     [](const json& g) {
         return with(g, "/events/1", json::array({1, "speed", 10}));
     },
     "\"speed\""},
    {"an editing key the game has none of",
     [](const json& g) {
         return with(g, "/events/1", json::array({1, "edit-key", "insert"}));
     },
     "\"edit-key\""},
    {"typed text that is a number",
     [](const json& g) {
         return with(g, "/events/1", json::array({1, "text", 42}));
     },
     "\"text\""},
    {"a clipboard read without its text",
     [](const json& g) {
         // A playback pastes what the recording read, not what the machine's clipboard holds, so
         // the text has to be in the event.
         return with(g, "/events/1", json::array({1, "clipboard"}));
     },
     "\"clipboard\""},
    {"a preference set to an object",
     [](const json& g) {
         // The same rule as for the preferences at the start of a recording, here for one that is
         // set during the run.
         return with(g, "/events/1", json::array({1, "prefs-set", "levels", json::object()}));
     },
     "\"prefs-set\""},
};

TEST_F(ReplayTest, DamagedHostileAndForeignFilesAreRefusedWithAReason) {
    record("scene level1\nclick TutorialUI/Bubble/Skip\ntap cell 6 4\nframes 3\n", file("good.replay"), file("good.json"));
    const json good = json::parse(readFile(file("good.replay")));
    // The cases overwrite events 0, 1 and 2, so the good recording must have at least those three.
    ASSERT_GE(good["events"].size(), 3u);
    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    log.setEcho(false);
    // Used only for its list of scenes; no frame is stepped. It opens the same assets folder that
    // the digest below is made from.
    Engine engine(backend, prefs, log, assetsDir());
    const Result<std::string> digest = dataVersion(assetsDir());
    ASSERT_TRUE(digest) << digest.error();
    const std::string& version = *digest;
    // The "other game data" case puts in 64 letters, the same length as a real digest, so it is
    // refused for its content and not for its size.
    ASSERT_EQ(version.size(), 64u);
    // The unchanged recording must load with these very arguments. Otherwise the refusals below
    // could all come from something the cases have in common.
    ASSERT_TRUE(succeeded(Replay::load(file("good.replay").string(), engine.buildList(), version)));

    for (const BadReplay& bad : kBad) {
        SCOPED_TRACE(bad.what);
        // Each case replaces the file of the one before, and the temporary stream has closed it by
        // the time it is loaded.
        std::ofstream(file("bad.replay"), std::ios::trunc) << bad.make(good);
        const Result<Replay> r = Replay::load(file("bad.replay").string(), engine.buildList(), version);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error().find(bad.says), std::string::npos) << r.error();
    }
    // Files too big or missing are refused before they are read.
    fs::resize_file(file("bad.replay"), 65u << 20);
    // 65u << 20 is 65 MiB, or 68,157,440 bytes. The file still begins with the last case's text,
    // but the message must be about its size.
    const Result<Replay> tooBig = Replay::load(file("bad.replay").string(), engine.buildList(), version);
    EXPECT_FALSE(tooBig);
    EXPECT_NE(tooBig.error().find("more than a replay may be"), std::string::npos) << tooBig.error();
    const Result<Replay> missing = Replay::load(file("missing.replay").string(), engine.buildList(), version);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot read"), std::string::npos) << missing.error();
}

TEST_F(ReplayTest, TheGameRefusesABadFileWithOneLineAndExitCode1) {
    // Format and version are right and the data digest is wrong. There is no scene, screen or
    // frame list either, so the digest must be checked before those are missed.
    std::ofstream(file("foreign.replay")) << R"({"format": "gridhold-replay", "version": 1, "data": "0000"})";
    std::string out;
    // Exactly 1 means the game ended by itself; runGame gives -1 for a process that was killed or
    // crashed.
    EXPECT_EQ(replay(file("foreign.replay"), file("never.json"), out), 1);
    EXPECT_NE(out.find("refused to play"), std::string::npos) << out;
    EXPECT_NE(out.find("made with other game data"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(file("never.json"))) << "nothing was played, so nothing is dumped";
}

TEST_F(ReplayTest, ARecordingStartsInASceneOfTheBuildListOrALevel) {
    std::string out;
    // The scene comes from the tests' data folder by path. A playback looks its start scene up by
    // name in the build list, so such a recording could not be started again.
    EXPECT_EQ(runGame("--headless --quiet --scene-file \"" + (fs::path(GRIDHOLD_TEST_DATA) / "scenes/battle_test.json").string() +
                          "\" --frames 2 --record \"" + file("x.replay").string() + "\"",
                      out),
              1);
    EXPECT_NE(out.find("--record starts in a scene of the build list (--scene NAME) or a level (--level)"), std::string::npos) << out;
}

} // namespace
} // namespace gh::test
