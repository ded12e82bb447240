// The saved levels on disk, the text field, and the editor's level shelf played through the
// real game binary by a scenario script.

#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include "editor/EditorDraft.h"
#include "editor/LevelBoard.h"
#include "editor/LevelStore.h"
#include "editor/PlayerLevelsScr.h"
#include "editor/ShareCode.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/ScrollList.h"
#include "runtime/Text.h"
#include "runtime/TextInput.h"
#include "support/Succeeded.h"
#include "testbench/ScenarioRunner.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Checks saved levels at several depths. LevelStore is tested on real files and TextInput in a
// small headless scene. The shelf of the LevelEditor scene is driven both by direct calls and by
// scenario commands. A level travels as a LevelDocument: it is written to a file or a share code,
// put on the board, captured again and compared as written text, so any lost or reordered value
// shows. The tests on real files use a temporary folder named after the process id, which their
// fixtures remove. Actions on the scene are followed by one or more frames before the results are
// read.
class LevelStoreTest : public ::testing::Test {
protected:
    ~LevelStoreTest() override { fs::remove_all(dir); }
    std::string dir = (fs::temp_directory_path() / ("gridhold-store-" + std::to_string(getpid()))).string();
};

// Builds a document with nothing but a name and three waves, enough for the list to report a wave
// count that is not zero.
LevelDocument named(const std::string& name) {
    LevelDocument l;
    l.name = name;
    l.waves.resize(3);
    return l;
}

TEST_F(LevelStoreTest, LevelsAreSavedListedLoadedAndDeletedAsFilesBesideThePreferences) {
    Log log;
    log.setEcho(false);
    FilePrefs prefs(dir + "/prefs.json", log);
    // The store takes its folder from where the preferences file lies, so both stay inside the
    // temporary folder and go with it.
    LevelStore store = LevelStore::beside(prefs);
    EXPECT_EQ(store.folder(), dir + "/levels");
    ASSERT_TRUE(succeeded(store.save(named("Длинная дорога"))));
    // Dots and slashes turn into underscores one for one: the six characters of "../../" give six
    // underscores, and the slash before "passwd" gives another. The file therefore lands in the
    // levels folder.
    ASSERT_TRUE(succeeded(store.save(named("../../etc/passwd"))));
    EXPECT_TRUE(fs::exists(dir + "/levels/Длинная дорога.json"));
    EXPECT_TRUE(fs::exists(dir + "/levels/______etc_passwd.json")) << "a name never becomes a path";
    // A finished save leaves no temporary file next to the level.
    EXPECT_FALSE(fs::exists(dir + "/levels/Длинная дорога.json.tmp"));
    // A damaged file is listed as damaged; the others read on.
    std::ofstream(dir + "/levels/broken.json") << "{\"format\": \"gridhold-level\", \"vers";
    const std::vector<SavedLevel> list = store.list();
    ASSERT_EQ(list.size(), 3u);
    // The expected order is the byte order of the keys: '_' comes before 'b', and the UTF-8 bytes
    // of Cyrillic letters come after both.
    EXPECT_EQ(list[0].key, "______etc_passwd");
    EXPECT_EQ(list[1].key, "broken");
    EXPECT_TRUE(list[1].damaged);
    EXPECT_EQ(list[1].problem, "the level is not readable JSON");
    EXPECT_EQ(list[2].name, "Длинная дорога");
    EXPECT_EQ(list[2].waves, 3);
    EXPECT_TRUE(store.load("Длинная дорога"));
    // Joined to the folder as it stands, this key would point at prefs.json one level up. Both
    // load and remove have to refuse it, not clean it up and carry on.
    EXPECT_EQ(store.load("../prefs").error(), "no saved level \"../prefs\"");
    EXPECT_FALSE(store.remove("../prefs"));
    ASSERT_TRUE(succeeded(store.remove("broken")));
    EXPECT_EQ(store.list().size(), 2u);
}

TEST(LevelStoreKeys, KeysKeepLettersOfAnyScriptAndWholeCharacters) {
    // Outer spaces are trimmed, while the ones between words stay.
    EXPECT_EQ(LevelStore::keyOf("  My level 2 "), "My level 2");
    EXPECT_EQ(LevelStore::keyOf("a/b\\c.d"), "a_b_c_d");
    // An empty name still needs a file name, so it falls back to a fixed key.
    EXPECT_EQ(LevelStore::keyOf(""), "level");
    const std::string longName(40, 'x');
    // The 40 letters x take 40 bytes and a Cyrillic letter takes two, so four of them reach 48. A
    // fifth would need 50 and is dropped whole.
    EXPECT_EQ(LevelStore::keyOf(longName + "ЖЖЖЖЖ"), longName + "ЖЖЖЖ") << "48 bytes, cut before a character";
}

// Sets up one text field whose label is a Text on the same object. The ten-byte limit is small
// enough for a test to reach by typing a few Cyrillic letters.
class TextInputTest : public HeadlessFixture {
protected:
    TextInputTest() {
        GameObject& o = scene().createObject("Field");
        field = &o.addComponent<TextInput>();
        Text& t = o.addComponent<Text>();
        // The field refers to its label through the Label base, hence the cast before the
        // reference is made.
        field->textLabel = o.refTo(static_cast<Label*>(&t));
        field->maxBytes = 10;
        field->placeholder = "Name";
        // One frame lets the field write its placeholder into the label before a test reads it.
        frames(1);
    }
    TextInput* field = nullptr;
};

TEST_F(TextInputTest, TypingEditsWholeUtf8CharactersAtTheCaret) {
    // An empty field without focus shows the placeholder in the label.
    EXPECT_EQ(field->textLabel->text, "Name");
    field->focus();
    engine.input().typeText("Дом");
    frames(1);
    EXPECT_EQ(field->text, "Дом");
    // The caret is drawn in the label only; the field's own text never contains it.
    EXPECT_EQ(field->textLabel->text, "Дом|");
    // Left steps over the whole two-byte letter, so what is typed next goes in before the last
    // letter.
    engine.input().pressEditKey(Input::EditKey::Left);
    frames(1);
    // A newline is a control character and the byte 0xff cannot occur in UTF-8, so of these three
    // bytes only the letter is kept.
    engine.input().typeText("a\n\xff");
    frames(1);
    EXPECT_EQ(field->text, "Доaм") << "control characters and broken bytes are left out";
    // Backspace takes out the character before the caret, which is the letter just typed, and
    // leaves the caret in the middle of the word.
    engine.input().pressEditKey(Input::EditKey::Backspace);
    frames(1);
    EXPECT_EQ(field->text, "Дом");
    // The text holds 6 bytes here. Two more letters bring it to exactly 10, and the third would
    // make 12, so it is refused and not split.
    engine.input().typeText("ЖЖЖ");
    frames(1);
    EXPECT_EQ(field->text, "ДоЖЖм") << "no more than 10 bytes, whole characters only";
    // Enter ends the editing, and the caret mark leaves the label with the focus.
    engine.input().pressEditKey(Input::EditKey::Enter);
    frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->textLabel->text, "ДоЖЖм");
}

TEST(LevelShelfScenario, TheShelfSavesLoadsSharesChecksAndDeletesAsAPlayerDoes) {
    std::string output;
    EXPECT_EQ(runScenario(scenarioPath("levels_doc/level_shelf.txt"), output), 0) << output;
    // The output is searched as well as the exit status, so a reported error fails the test even
    // if the run ends with 0.
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

// The shelf on real files: what was loaded saves to the same bytes, a copied code pastes the
// same board and waves, and a bad code changes nothing.
class LevelShelfFileTest : public ::testing::Test {
protected:
    LevelShelfFileTest() {
        // Process ids are reused, so a folder left by an earlier run is cleared before anything is
        // read from it.
        fs::remove_all(dir);
        log.setEcho(false);
        // The preferences are created first because the engine is constructed from them; the
        // destructor takes the two down in the opposite order.
        prefs = std::make_unique<FilePrefs>(dir + "/prefs.json", log);
        engine = std::make_unique<Engine>(backend, *prefs, log, assetsDir());
        EXPECT_TRUE(engine->loadSceneNow("LevelEditor"));
        frames(1);
    }
    ~LevelShelfFileTest() override {
        // The engine goes while its preferences still exist, and the folder is removed last, when
        // nothing that works on it is left.
        engine.reset();
        prefs.reset();
        fs::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->step();
    }
    // Looks the shelf up anew at each call, so the result stays right after a scene is loaded
    // again. The LevelEditor scene has to be loaded, since the result is dereferenced unchecked.
    PlayerLevelsScr& shelf() { return *engine->scene().findFirst<PlayerLevelsScr>(true); }
    LevelDocument board() { return LevelBoard(engine->scene()).capture(); }
    // Reads in binary mode so that the comparison is on the exact bytes. A missing file gives an
    // empty string, which matches no written level.
    std::string file(const std::string& key) {
        std::ifstream in(dir + "/levels/" + key + ".json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// Two routes with turned pieces, three waves of two groups.
    static LevelDocument twoRoutes() {
        LevelDocument l;
        l.name = "Two routes";
        for (int col = 0; col < 22; ++col)
            l.buildings.push_back({{col, 4}, col == 10 ? PieceKind::TRoad : PieceKind::FirstRoadLine, col == 10 ? 180 : 0});
        for (int row = 5; row < 13; ++row)
            l.buildings.push_back({{10, row}, PieceKind::SecondRoadLine, 0});
        // The tower places fall on columns 3, 7, 11, 15 and 19, so none of them shares a cell with
        // the road in column 10.
        for (int col = 3; col < 20; col += 4)
            l.buildings.push_back({{col, 5}, PieceKind::TowerPlace, 0});
        // The loops add pieces kind by kind, so (10, 5) comes before (3, 5). Sorting by row and
        // then column gives the order a captured board has, without which the written texts would
        // differ.
        std::sort(l.buildings.begin(), l.buildings.end(), [](const LevelBuilding& a, const LevelBuilding& b) {
            return std::pair(a.at.row, a.at.col) < std::pair(b.at.row, b.at.col);
        });
        // Index 0 holds the waypoints of route 1. A route starts at its spawn point, so that cell
        // is not repeated here.
        l.waypoints[0] = {{21, 4}};
        l.waypoints[1] = {{10, 4}, {0, 4}};
        l.spawnPoints = {{1, {0, 4}}, {2, {10, 12}}};
        l.energy = 700;
        l.lives = 7;
        l.waves = {{{{0, 4, 1.5f}, {1, 6, 0.5f}}}, {{{3, 8, 1.f}, {-1, 0, 0.5f}}}, {{{10, 1, 2.f}, {8, 2, 3.5f}}}};
        return l;
    }

    std::string dir = (fs::temp_directory_path() / ("gridhold-shelf-" + std::to_string(getpid()))).string();
    HeadlessBackend backend;
    Log log;
    std::unique_ptr<FilePrefs> prefs;
    std::unique_ptr<Engine> engine;
};

TEST_F(LevelShelfFileTest, SavingWhatWasLoadedWritesTheSameBytes) {
    shelf().LoadCode(ShareCode::encode(twoRoutes()));
    frames(2);
    EXPECT_EQ(writeLevelDocument(board()), writeLevelDocument([] {
                  LevelDocument l = twoRoutes();
                  l.name.clear(); // the board has no name; the shelf keeps it
                  return l;
              }()));
    shelf().Save();
    const std::string saved = file("Two routes");
    // The name that the board lacks is back in the file, because the shelf kept it from the loaded
    // code.
    EXPECT_EQ(saved, writeLevelDocument(twoRoutes()));

    // The board is emptied so that the second save can only get its contents from the file just
    // written.
    shelf().New();
    frames(2);
    EXPECT_TRUE(LevelBoard(engine->scene()).isEmpty());
    shelf().Load("Two routes");
    frames(2);
    shelf().Save(); // the same name: asked first
    EXPECT_TRUE(shelf().ConfirmPanel->activeSelf());
    shelf().ConfirmYes();
    EXPECT_EQ(file("Two routes"), saved);
}

TEST_F(LevelShelfFileTest, ACopiedCodePastesTheSameBoardAndWavesAndABadOneChangesNothing) {
    shelf().LoadCode(ShareCode::encode(twoRoutes()));
    frames(2);
    const std::string before = writeLevelDocument(board());
    shelf().CopyCode();
    const std::string code = backend.clipboardText();
    // A search backwards from position 0 can match only at the very start, which makes this a test
    // for the prefix.
    EXPECT_EQ(code.rfind("GH1-", 0), 0u);
    shelf().New();
    frames(2);
    shelf().PasteCode();
    frames(2);
    EXPECT_EQ(writeLevelDocument(board()), before);

    // The three texts fail in different ways: a real code cut in half, the right prefix with a
    // body of underscores, and a text without the prefix.
    for (const std::string& bad : {code.substr(0, code.size() / 2), std::string("GH1-") + std::string(40, '_'), std::string("hello")}) {
        backend.setClipboardText(bad);
        shelf().PasteCode();
        frames(2);
        EXPECT_EQ(writeLevelDocument(board()), before) << bad;
        EXPECT_EQ(shelf().StatusText->text.rfind("Not a level code: ", 0), 0u) << shelf().StatusText->text;
    }
}

// In a browser the shelf shares a level as a link to the game's page: "Copy link" copies the
// page's address, '#' and the code, which opens the same level.
TEST_F(LevelShelfFileTest, WhereLevelsAreSharedAsLinksCopyCopiesALinkToTheLevel) {
    // Fetches the label at each call, because the scene is loaded again halfway through the test.
    const auto copyLabel = [&] { return shelf().CopyLabel->gameObject().getComponent<Label>()->text; };
    EXPECT_EQ(copyLabel(), "Copy code");
    backend.setLevelLinkBase("https://example.org/gridhold/index.html");
    // The scene is loaded again after the link base is set, and the new shelf shows the other
    // label.
    ASSERT_TRUE(engine->loadSceneNow("LevelEditor"));
    frames(1);
    EXPECT_EQ(copyLabel(), "Copy link");
    shelf().LoadCode(ShareCode::encode(twoRoutes()));
    frames(2);
    shelf().CopyCode();
    const std::string link = backend.clipboardText();
    const std::string base = "https://example.org/gridhold/index.html#";
    ASSERT_EQ(link.rfind(base, 0), 0u) << link;
    // What follows '#' must be a complete share code by itself, so it is decoded without the
    // address.
    Result<LevelDocument> read = ShareCode::decode(link.substr(base.size()));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->name, "Two routes");
    read->name.clear(); // the board itself has no name
    EXPECT_EQ(writeLevelDocument(*read), writeLevelDocument(board()));
    EXPECT_EQ(shelf().StatusText->text.rfind("Level link copied", 0), 0u) << shelf().StatusText->text;
}

// More saved levels than the list has rows for: the wheel, a drag and the scroll bar bring
// every one of them into view, with its Load and Delete, and the bar shows where the list is.
class LevelShelfScrollTest : public HeadlessFixture {
protected:
    static constexpr const char* kList = "LevelEditorUI/LevelsPanel/Window/List";

    LevelShelfScrollTest() : runner(engine, answers) {
        DraftStore::setMemory(std::nullopt); // an empty board, whatever the tests before left
        // Levels saved through this store are the ones the shelf lists. Removing leftovers here,
        // and again in the destructor, keeps the count at exactly 25 for a test and leaves nothing
        // for the next.
        for (const SavedLevel& s : store.list())
            (void)store.remove(s.key);
        for (int i = 0; i < 25; ++i) {
            LevelDocument l;
            // The number is padded to two digits so that the order by name is also the order by
            // number; unpadded, "Level 10" would come before "Level 2".
            l.name = "Level " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            l.waves.resize(1);
            (void)store.save(l);
        }
        backend.setScreenSize({1280, 720});
        EXPECT_TRUE(engine.loadSceneNow("LevelEditor"));
        frames(1);
        run("click LevelEditorUI/Side/Levels");
        list = scene().findFirst<ScrollList>(true);
    }
    ~LevelShelfScrollTest() override {
        for (const SavedLevel& s : store.list())
            (void)store.remove(s.key);
    }

    // Runs one scenario command and fails the test if the runner rejects it. The message quotes
    // the answers from the last "error" on; gtest builds it only when the check fails, so a good
    // command need not have written that word.
    void run(const std::string& line) {
        bool failed = false;
        runner.execute(line, ++lineNo, failed);
        EXPECT_FALSE(failed) << line << ": " << answers.str().substr(answers.str().rfind("error"));
    }
    /// The names the rows show, top to bottom.
    std::vector<std::string> shownNames() {
        // A destroyed row stays a child of the list until the frame ends, so rows on their way out
        // are skipped.
        std::vector<std::string> names;
        GameObject* parent = scene().findByPath(kList);
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (GameObject* row = parent->child(i); !row->isDestroying())
                names.push_back(row->findChild("Name")->getComponent<Label>()->text);
        return names;
    }
    // The list shows nine rows at a time, so a ninth of its height on screen is the height of one.
    float rowPixels() { return scene().findByPath(kList)->getComponent<RectTransform>()->screenRect.h / 9.f; }
    Rect thumb() { return list->thumb->getComponent<RectTransform>()->screenRect; }

    LevelStore store{""};
    // Declared before the runner, which is constructed with it; members are initialised in the
    // order of declaration.
    std::ostringstream answers;
    ScenarioRunner runner;
    int lineNo = 0;
    ScrollList* list = nullptr;
};

TEST_F(LevelShelfScrollTest, TheWheelADragAndTheBarScrollThroughEverySavedLevel) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount, 25);
    EXPECT_EQ(shownNames().size(), 9u);
    EXPECT_EQ(shownNames().front(), "Level 00");
    EXPECT_TRUE(list->scrollBar->activeInHierarchy());
    const Rect top = thumb();

    // Four notches toward the player, one back, over the list: the list scrolls, the board
    // behind it does not zoom.
    const float viewBefore = engine.mainCamera()->orthographicSize;
    // Four rows forward and one back leave the list three rows down, one row for a notch.
    run(std::string("wheel -4 ") + kList);
    run(std::string("wheel 1 ") + kList);
    frames(1);
    EXPECT_EQ(list->firstRow, 3);
    EXPECT_EQ(engine.mainCamera()->orthographicSize, viewBefore);
    EXPECT_EQ(shownNames().front(), "Level 03");
    // Screen y grows upwards, so a thumb further down has the smaller y.
    EXPECT_LT(thumb().y, top.y) << "the thumb moves down the bar";
    EXPECT_NEAR(thumb().h, top.h, 1.f);

    // A finger pulls the rows up by two rows' height.
    const Vec2 at = scene().findByPath(std::string(kList) + "/Row5")->getComponent<RectTransform>()->screenRect.center();
    run("press screen " + std::to_string(at.x) + " " + std::to_string(at.y));
    // The pull is 2.1 rows high: the extra tenth makes sure that two full rows are passed without
    // coming near a third. The first row goes from 3 to 5.
    run("hover screen " + std::to_string(at.x) + " " + std::to_string(at.y + 2.1f * rowPixels()));
    run("release");
    frames(1);
    EXPECT_EQ(list->firstRow, 5);
    EXPECT_EQ(shownNames().front(), "Level 05");
    EXPECT_EQ(engine.scene().findFirst<PlayerLevelsScr>(true)->LevelName, "") << "the drag loaded nothing";

    // A press at the foot of the bar shows the last rows; the last level loads from its row.
    const Rect bar = list->scrollBar->getComponent<RectTransform>()->screenRect;
    run("tap screen " + std::to_string(bar.center().x) + " " + std::to_string(bar.y + 2.f));
    frames(1);
    // With 25 levels and nine visible rows the last possible first row is 25 - 9 = 16.
    EXPECT_EQ(list->firstRow, 16);
    EXPECT_EQ(shownNames().back(), "Level 24");
    EXPECT_NEAR(thumb().y, bar.y, 1.f);
    // Rows are named by their place in the whole list, not on the screen, so Row24 is the ninth
    // visible one.
    run(std::string("click ") + kList + "/Row24/Load");
    frames(2);
    EXPECT_EQ(engine.scene().findFirst<PlayerLevelsScr>(true)->LevelName, "Level 24");
}

TEST_F(LevelShelfScrollTest, DeletingAndSavingKeepTheListInRange) {
    run("wheel -30 " + std::string(kList));
    frames(1);
    EXPECT_EQ(list->firstRow, 16) << "no further than the last row";
    run(std::string("click ") + kList + "/Row20/Delete");
    // The confirmation lies over the list: the wheel is its own.
    run("wheel 5 LevelEditorUI/LevelsPanel/Window/Confirm/Box");
    EXPECT_EQ(list->firstRow, 16);
    run("click LevelEditorUI/LevelsPanel/Window/Confirm/Box/Yes");
    frames(1);
    EXPECT_EQ(list->rowCount, 24);
    // One level fewer lowers the limit to 24 - 9 = 15. The list has to step back with it, or it
    // would end in an empty row.
    EXPECT_EQ(list->firstRow, 15);
    EXPECT_EQ(shownNames().back(), "Level 24");

    run("wheel 30 " + std::string(kList));
    frames(1);
    EXPECT_EQ(list->firstRow, 0);
    // The new name sorts after all the "Level" names while the list stands at the top, so the
    // shelf must scroll to show it.
    run("call @PlayerLevelsScr.SaveAs \"Zz last\"");
    frames(1);
    EXPECT_EQ(shownNames().back(), "Zz last") << "a saved level comes into view";

    for (const SavedLevel& s : store.list())
        if (s.key != "Zz last") {
            (void)store.remove(s.key);
        }
    // The levels were removed through the store and not through the shelf, so the shelf is told to
    // read the list again.
    run("call @PlayerLevelsScr.RefreshList");
    frames(1);
    EXPECT_EQ(list->firstRow, 0);
    EXPECT_FALSE(list->scrollBar->activeInHierarchy()) << "no bar while every row fits";
}

} // namespace
} // namespace gh::test
