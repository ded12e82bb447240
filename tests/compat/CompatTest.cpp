// Files written by version 1.0.0 (made by tests/compat/make/make_fixtures.sh, see README.md
// there): this build reads its preference files and saved levels as 1.0.0 left them, opens
// its share codes, and reads its replays but refuses to play one made with other game data.
// A format that changes keeps its reader of these files.

#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include "battle/GameManagerScr.h"
#include "editor/LevelBoard.h"
#include "editor/LevelStore.h"
#include "editor/PlayerLevelsScr.h"
#include "editor/ShareCode.h"
#include "localisation/LangsList.h"
#include "menu/BuyMainMenuScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "runtime/Button.h"
#include "runtime/GameObject.h"
#include "testbench/Replay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(GRIDHOLD_TEST_DATA) / ".." / "compat";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The game on a copy of a 1.0.0 profile (the fixtures stay as they are).
class CompatTest : public ::testing::Test {
protected:
    CompatTest() { log.setEcho(false); }
    ~CompatTest() override {
        engine.reset();
        prefs.reset();
        fs::remove_all(dir);
    }
    /// Copies the preference file (and the saved levels beside it) and starts the game on it.
    void startOn(const fs::path& prefsFile, const fs::path& levels = {}) {
        fs::create_directories(dir);
        fs::copy_file(prefsFile, dir / "prefs.json");
        if (!levels.empty()) fs::copy(levels, dir / "levels");
        LevelManagerMainMenu::moneyInLobby = 0; // a fresh run of the program
        prefs = std::make_unique<FilePrefs>((dir / "prefs.json").string(), log);
        engine = std::make_unique<Engine>(backend, *prefs, log, assetsDir());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->step();
    }
    template <class T> T& first() { return *engine->scene().findFirst<T>(true); }
    bool interactable(const std::string& path) { return engine->scene().findByPath(path)->getComponent<Button>()->interactable; }
    BuyMainMenuScr& product(const std::string& path) { return *engine->scene().findByPath(path)->getComponent<BuyMainMenuScr>(); }

    fs::path dir = fs::temp_directory_path() /
                   ("gridhold-compat-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    HeadlessBackend backend;
    Log log;
    std::unique_ptr<FilePrefs> prefs;
    std::unique_ptr<Engine> engine;
};

TEST_F(CompatTest, PreferenceFilesOf100ReadAsTheyWereWritten) {
    struct Case {
        const char* file;
        int money, levels;
        int language;
    };
    for (const Case& c : {Case{"fresh-en.json", 0, 1, Language::English}, Case{"fresh-ru.json", 0, 1, Language::Russian},
                          Case{"campaign.json", 100, 3, Language::Russian}}) {
        SCOPED_TRACE(c.file);
        startOn(kFixtures / "prefs" / c.file);
        // Every key as stored, nothing refused or set aside.
        EXPECT_EQ(prefs->toJson(), json::parse(readFile(kFixtures / "prefs" / c.file)));
        EXPECT_FALSE(fs::exists(dir / "prefs.json.bad"));
        ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
        frames(2);
        EXPECT_EQ(log.countErrors(), 0u);
        EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, c.money);
        EXPECT_EQ(first<LevelManagerMainMenu>().levelUnLock, c.levels);
        EXPECT_EQ(LangsList::currLang, c.language);
        EXPECT_EQ(interactable("Canvas/Levels/Grid/Level" + std::to_string(c.levels)), true);
        EXPECT_EQ(interactable("Canvas/Levels/Grid/Level" + std::to_string(c.levels + 1)), false);
        engine.reset();
        prefs.reset();
        fs::remove_all(dir);
    }
}

TEST_F(CompatTest, TheCampaignOf100KeepsItsPurchasesStarsAndAdvertCount) {
    startOn(kFixtures / "prefs" / "campaign.json");
    ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
    frames(1);
    engine->scene().findByPath("Canvas/ShopPanel")->setActive(true); // the lobby shop opened
    frames(1);
    EXPECT_TRUE(product("Canvas/ShopPanel/Window/Upgrades/DamageOfSMG").isBought);
    EXPECT_FALSE(product("Canvas/ShopPanel/Window/Upgrades/RangeOfSMG").isBought);
    EXPECT_TRUE(product("Canvas/ShopPanel/Window/Units/UnitButton0").IsEqueped);
    EXPECT_EQ(prefs->getInt("starsOfLevel2"), 3);
    // The battle goes on counting from the stored three scene changes: the fourth shows an
    // advert, which starts the count again.
    auto ads = std::make_unique<TestAdvertService>();
    ads->setCloseAtOnce(true);
    engine->setAdverts(std::move(ads));
    ASSERT_TRUE(engine->loadSceneNow("level3"));
    frames(2);
    first<GameManagerScr>().LoadMenu();
    frames(2);
    EXPECT_EQ(prefs->getInt("CountForAds", -1), 0);
    EXPECT_EQ(log.countErrors(), 0u);
}

/// The saved levels of 1.0.0 by their file key, read as the files they are.
std::map<std::string, LevelDocument> savedLevels() {
    std::map<std::string, LevelDocument> out;
    for (const auto& entry : fs::directory_iterator(kFixtures / "editor" / "levels")) {
        Result<LevelDocument> read = parseLevelDocument(readFile(entry.path()));
        EXPECT_TRUE(read) << entry.path() << ": " << read.error();
        if (read) out[entry.path().stem().string()] = *read;
    }
    return out;
}

TEST_F(CompatTest, SavedLevelsOf100ListAndLoadOnTheShelf) {
    const std::map<std::string, LevelDocument> levels = savedLevels();
    ASSERT_EQ(levels.size(), 4u);
    startOn(kFixtures / "editor" / "prefs.json", kFixtures / "editor" / "levels");
    ASSERT_TRUE(engine->loadSceneNow("LevelEditor"));
    frames(1);
    const std::vector<SavedLevel> listed = LevelStore::beside(*prefs).list();
    ASSERT_EQ(listed.size(), levels.size());
    for (const SavedLevel& s : listed) {
        SCOPED_TRACE(s.key);
        EXPECT_FALSE(s.damaged) << s.problem;
        first<PlayerLevelsScr>().Load(s.key);
        frames(2);
        LevelDocument board = LevelBoard(engine->scene()).capture();
        board.name = levels.at(s.key).name; // the board keeps no name; the shelf does
        EXPECT_EQ(writeLevelDocument(board), writeLevelDocument(levels.at(s.key)));
    }
    EXPECT_EQ(log.countErrors(), 0u);
}

TEST_F(CompatTest, ShareCodesOf100OpenAsTheLevelsTheyWereCopiedFrom) {
    const std::map<std::string, LevelDocument> levels = savedLevels();
    std::istringstream lines(readFile(kFixtures / "codes.txt"));
    size_t codes = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++codes;
        Result<LevelDocument> read = ShareCode::decode(line);
        ASSERT_TRUE(read) << read.error();
        ASSERT_TRUE(levels.contains(LevelStore::keyOf(read->name))) << read->name;
        EXPECT_EQ(*read, levels.at(LevelStore::keyOf(read->name)));
    }
    EXPECT_EQ(codes, levels.size());
}

TEST_F(CompatTest, AReplayOf100IsReadAndRefusedWhenTheGameDataDiffers) {
    const fs::path file = kFixtures / "replay" / "level1.json";
    const std::string recorded = json::parse(readFile(file)).at("data").get<std::string>();
    HeadlessBackend probe;
    MemoryPrefs none;
    Engine names(probe, none, log, assetsDir());
    // The file as a whole is still understood: with the data it was made with it would play.
    const Result<Replay> replay = Replay::load(file.string(), names.buildList(), recorded);
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->levels.size(), 4u);
    EXPECT_FALSE(replay->events.empty());

    const std::string other(64, '0');
    const Result<Replay> refused = Replay::load(file.string(), names.buildList(), other);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("made with other game data"), std::string::npos) << refused.error();

    // The game itself, on the data it ships: it plays the replay while that data is what 1.0.0
    // had, and refuses it with the reason once the data has changed.
    std::string out;
    const int code = runGame("--headless --quiet --replay \"" + file.string() + "\"", out);
    if (dataVersion(assetsDir()).valueOr("") == recorded) {
        EXPECT_EQ(code, 0) << out;
    } else {
        EXPECT_EQ(code, 1) << out;
        EXPECT_NE(out.find("made with other game data"), std::string::npos) << out;
    }
}

} // namespace
} // namespace gh::test
