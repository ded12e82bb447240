// The saved levels on disk, the text field, and the editor's level shelf played through the
// real game binary by a scenario script.

#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include "editor/LevelStore.h"
#include "platform/Text.h"
#include "platform/TextInput.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

class LevelStoreTest : public ::testing::Test {
protected:
    ~LevelStoreTest() override { fs::remove_all(dir); }
    std::string dir = (fs::temp_directory_path() / ("gridhold-store-" + std::to_string(getpid()))).string();
};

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
    LevelStore store = LevelStore::beside(prefs);
    EXPECT_EQ(store.folder(), dir + "/levels");
    std::string error;
    ASSERT_TRUE(store.save(named("Длинная дорога"), error)) << error;
    ASSERT_TRUE(store.save(named("../../etc/passwd"), error)) << error;
    EXPECT_TRUE(fs::exists(dir + "/levels/Длинная дорога.json"));
    EXPECT_TRUE(fs::exists(dir + "/levels/______etc_passwd.json")) << "a name never becomes a path";
    EXPECT_FALSE(fs::exists(dir + "/levels/Длинная дорога.json.tmp"));
    // A damaged file is listed as damaged; the others read on.
    std::ofstream(dir + "/levels/broken.json") << "{\"format\": \"gridhold-level\", \"vers";
    const std::vector<SavedLevel> list = store.list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].key, "______etc_passwd");
    EXPECT_EQ(list[1].key, "broken");
    EXPECT_TRUE(list[1].damaged);
    EXPECT_EQ(list[1].problem, "the level is not readable JSON");
    EXPECT_EQ(list[2].name, "Длинная дорога");
    EXPECT_EQ(list[2].waves, 3);
    EXPECT_TRUE(store.load("Длинная дорога"));
    EXPECT_EQ(store.load("../prefs").error, "no saved level \"../prefs\"");
    EXPECT_FALSE(store.remove("../prefs", error));
    ASSERT_TRUE(store.remove("broken", error)) << error;
    EXPECT_EQ(store.list().size(), 2u);
}

TEST(LevelStoreKeys, KeysKeepLettersOfAnyScriptAndWholeCharacters) {
    EXPECT_EQ(LevelStore::keyOf("  My level 2 "), "My level 2");
    EXPECT_EQ(LevelStore::keyOf("a/b\\c.d"), "a_b_c_d");
    EXPECT_EQ(LevelStore::keyOf(""), "level");
    const std::string longName(40, 'x');
    EXPECT_EQ(LevelStore::keyOf(longName + "ЖЖЖЖЖ"), longName + "ЖЖЖЖ") << "48 bytes, cut before a character";
}

class TextInputTest : public HeadlessFixture {
protected:
    TextInputTest() {
        GameObject& o = scene().createObject("Field");
        field = &o.addComponent<TextInput>();
        Text& t = o.addComponent<Text>();
        field->textLabel = o.refTo(static_cast<Label*>(&t));
        field->maxBytes = 10;
        field->placeholder = "Name";
        frames(1);
    }
    TextInput* field = nullptr;
};

TEST_F(TextInputTest, TypingEditsWholeUtf8CharactersAtTheCaret) {
    EXPECT_EQ(field->textLabel->text, "Name");
    field->focus();
    engine.input().typeText("Дом");
    frames(1);
    EXPECT_EQ(field->text, "Дом");
    EXPECT_EQ(field->textLabel->text, "Дом|");
    engine.input().pressEditKey(Input::EditKey::Left);
    frames(1);
    engine.input().typeText("a\n\xff");
    frames(1);
    EXPECT_EQ(field->text, "Доaм") << "control characters and broken bytes are left out";
    engine.input().pressEditKey(Input::EditKey::Backspace);
    frames(1);
    EXPECT_EQ(field->text, "Дом");
    engine.input().typeText("ЖЖЖ");
    frames(1);
    EXPECT_EQ(field->text, "ДоЖЖм") << "no more than 10 bytes, whole characters only";
    engine.input().pressEditKey(Input::EditKey::Enter);
    frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->textLabel->text, "ДоЖЖм");
}

TEST(LevelShelfScenario, TheShelfSavesLoadsSharesChecksAndDeletesAsAPlayerDoes) {
    std::string output;
    EXPECT_EQ(runScenario(scenarioPath("levels_doc/level_shelf.txt"), output), 0) << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

} // namespace
} // namespace gh::test
