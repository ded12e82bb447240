// The unit catalogue: which towers a scene gets, the numbers of every record, and copies that
// never write back.

#include "core/GameControllerScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "runtime/TypeRegistry.h"
#include "support/HeadlessFixture.h"

#include <fstream>
#include <sstream>

namespace gh {
namespace {

// The fixture creates the catalogue object switched off, sets its two flags and switches it on,
// and the lists are ready as soon as that returns. Tests then check the lists' contents and
// lookups, and compare the records with JSON read straight from the shipped file. One test starts
// a second engine on data without that file to see the lists stay empty. The last test needs no
// engine: it pins the text of the preference keys, under which values are stored.
class GameControllerTest : public test::HeadlessFixture {
protected:
    /// A catalogue created with these flags, as a scene sets them before creation.
    GameControllerScr& catalogue(bool mtf, bool tesla) {
        GameObject& o = scene().createObject("GameController");
        o.setActive(false);
        auto& gc = o.addComponent<GameControllerScr>();
        gc.MTF = mtf;
        gc.Tesla = tesla;
        // Activation fills the lists at once, without a frame being stepped, so both flags must be
        // set before this line. Setting them later would not change the towers.
        o.setActive(true);
        return gc;
    }
};

// The towers are given in list order, because the names are compared as whole vectors.
struct FlagCase {
    bool mtf, tesla;
    std::vector<std::string> towers;
};

class GameControllerFlagsTest : public GameControllerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(GameControllerFlagsTest, FlagsChooseTheTowersWhileProjectilesAndEnemiesAreAlwaysComplete) {
    const FlagCase& c = GetParam();
    GameControllerScr& gc = catalogue(c.mtf, c.tesla);
    std::vector<std::string> names;
    for (const Tower& t : gc.AllTowers)
        names.push_back(t.Name);
    EXPECT_EQ(names, c.towers);
    // These two counts are the same for all four flag combinations; only the tower list varies.
    EXPECT_EQ(gc.AllProjectiles.size(), 5u);
    EXPECT_EQ(gc.AllEnemies.size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(Flags, GameControllerFlagsTest,
                         ::testing::Values(FlagCase{false, false, {"AI Turret", "AT Turret", "VRK-489"}},
                                           FlagCase{true, false, {"AI Turret", "AT Turret", "VRK-489", "MTF"}},
                                           FlagCase{false, true, {"AI Turret", "AT Turret", "VRK-489", "TESLA-turret"}},
                                           FlagCase{true, true, {"AI Turret", "AT Turret", "VRK-489", "MTF", "TESLA-turret"}}),
                         [](const auto& info) {
                             // Gives names such as MtfNoTesla, one for each combination. The first
                             // part is made a std::string because two C strings cannot be joined
                             // with +.
                             return std::string(info.param.mtf ? "Mtf" : "NoMtf") + (info.param.tesla ? "Tesla" : "NoTesla");
                         });

TEST_F(GameControllerTest, WithoutTheResponseUnitTheTeslaTowerIsFoundUnderTypeThreeOnly) {
    GameControllerScr& gc = catalogue(false, true);
    // findTower takes a list position, not a type. With the response unit left out, the Tesla
    // tower moves up from position 4 to 3, so asking for MTF_UNIT (3) returns it, and asking for
    // TESLA_TOWER (4) runs past the end of a list of four.
    ASSERT_NE(gc.findTower(TowerType::MTF_UNIT), nullptr);
    EXPECT_EQ(gc.findTower(TowerType::MTF_UNIT)->type, TowerType::TESLA_TOWER);
    EXPECT_EQ(gc.findTower(TowerType::TESLA_TOWER), nullptr);
}

/// The shipped catalogue file, the one place the records are written.
json catalogueFile() {
    std::ifstream in(test::assetsDir() + "/Resources/Catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw, and the caller's is_object() check then stops the test.
    return json::parse(text.str(), nullptr, false);
}

/// Every value the file gives a record is the record's, as the dump shows it.
template <class Record> void expectFileRecords(const json& file, const char* list, const std::vector<Record>& records) {
    ASSERT_TRUE(file.contains(list)) << list;
    // The sizes must agree before the loop indexes both lists. A failed assertion here leaves only
    // this helper, so the caller goes on to its next list.
    ASSERT_EQ(records.size(), file[list].size()) << list;
    for (size_t i = 0; i < records.size(); ++i) {
        const json saved = Codec<Record>::save(records[i], DumpContext{}, FieldOptions{});
        // Only keys present in the file are compared. A field that the dump shows but the file
        // leaves out is not checked here.
        for (const auto& [key, value] : file[list][i].items())
            EXPECT_EQ(saved[key], value) << list << "[" << i << "]." << key;
    }
}

TEST_F(GameControllerTest, EveryRecordIsTheCatalogueFilesWithItsPictureAndSound) {
    const json file = catalogueFile();
    ASSERT_TRUE(file.is_object());
    // Both flags are needed, since the file lists every tower and a shorter catalogue would fail
    // the size check.
    GameControllerScr& gc = catalogue(true, true);
    expectFileRecords(file, "towers", gc.AllTowers);
    expectFileRecords(file, "projectiles", gc.AllProjectiles);
    expectFileRecords(file, "enemies", gc.AllEnemies);
    for (size_t i = 0; i < gc.AllTowers.size(); ++i) {
        EXPECT_EQ(gc.AllTowers[i].type, static_cast<int>(i)); // with both flags, list position is type
        EXPECT_EQ(gc.AllTowers[i].currcooldown, 0.f);
        EXPECT_TRUE(gc.AllTowers[i].spr && gc.AllTowers[i].fireSound) << i;
    }
    for (const Enemy& e : gc.AllEnemies) {
        // A fresh record is at full health and normal speed, so the current values equal the
        // reference ones.
        EXPECT_EQ(e.MaxHealth, e.Health);
        EXPECT_EQ(e.startSpeed, e.Speed);
        EXPECT_TRUE(e.spr);
    }
    // Keys as the lobby stores them: the token tower and the unit have no upgrades, and the
    // Tesla tower shares the AT Turret's range upgrade.
    EXPECT_EQ(gc.AllTowers[TowerType::VRK_489].paramNameDmg, PrefKeys::EmptyUpgrade);
    EXPECT_EQ(gc.AllTowers[TowerType::MTF_UNIT].paramNameRange, PrefKeys::EmptyUpgrade);
    EXPECT_EQ(gc.AllTowers[TowerType::TESLA_TOWER].paramNameRange, PrefKeys::RangeOfGL);
    EXPECT_EQ(gc.AllEnemies[10].type, EnemyType::UndyingDroid);
}

TEST_F(GameControllerTest, WithoutTheCatalogueFileTheListsStayEmptyWithOneLogLine) {
    HeadlessBackend otherBackend;
    MemoryPrefs otherPrefs;
    // Sharing the fixture's log lets logged() see what this second engine writes, while its
    // backend and preferences stay separate.
    Engine bare(otherBackend, otherPrefs, log, test::testDataDir()); // test data: no catalogue file
    bare.newEmptyScene();
    GameObject& o = bare.scene().createObject("GameController");
    // The object is already active, so adding the component fills the catalogue straight away. The
    // flags can stay at their defaults, as there are no records to choose from.
    auto& gc = o.addComponent<GameControllerScr>();
    EXPECT_TRUE(gc.AllTowers.empty() && gc.AllProjectiles.empty() && gc.AllEnemies.empty());
    EXPECT_TRUE(logged("CATALOGUE: [Test / GameController] no unit catalogue \"Catalogue\": the battle has no towers nor enemies"));
    EXPECT_EQ(gc.findTower(0), nullptr);
}

TEST_F(GameControllerTest, EveryPictureAndSoundOfTheCatalogueIsShipped) {
    // Both flags are set so that the optional towers' pictures and sounds are loaded too. The
    // check relies on a missing asset being logged as an error.
    catalogue(true, true);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(GameControllerTest, ChangingACopiedRecordLeavesTheCatalogueAlone) {
    GameControllerScr& gc = catalogue(true, true);
    // A copy by value, as a battle needs for each enemy it changes. Taking 200 from the copy
    // leaves it 50 health while the catalogue keeps 250; a reference here would damage the shared
    // record.
    Enemy enemy = gc.AllEnemies[10];
    enemy.Health -= 200;
    enemy.Speed = 0;
    Tower tower = gc.AllTowers[0];
    tower.currcooldown = tower.cooldown;
    tower.Price = 1;

    EXPECT_EQ(gc.AllEnemies[10].Health, 250.f);
    EXPECT_EQ(gc.AllEnemies[10].Speed, 1.2f);
    EXPECT_EQ(gc.AllTowers[0].currcooldown, 0.f);
    EXPECT_EQ(gc.AllTowers[0].Price, 100);
    // The next copy of the same index starts whole again.
    EXPECT_EQ(Enemy(gc.AllEnemies[10]).Health, gc.AllEnemies[10].MaxHealth);
}

TEST_F(GameControllerTest, TheCatalogueIsFilledOnceAndLookupsOutsideItFindNothing) {
    GameControllerScr& gc = catalogue(false, false);
    // The catalogue was already filled on activation. A second fill that appended would give 6
    // towers and 22 enemies.
    gc.Fill();
    EXPECT_EQ(gc.AllTowers.size(), 3u);
    EXPECT_EQ(gc.AllEnemies.size(), 11u);
    // One below the start, then one past the end of each list: five projectiles use 0 to 4 and
    // eleven enemies use 0 to 10. All of these give null, so callers must test the result.
    EXPECT_EQ(gc.findTower(-1), nullptr);
    EXPECT_EQ(gc.findProjectile(5), nullptr);
    EXPECT_EQ(gc.findEnemy(11), nullptr);
    EXPECT_NE(gc.findEnemy(0), nullptr);
}

// The literals are repeated here on purpose: changing a key's text would leave values saved under
// the old one unread. STREQ compares the characters, not the pointers.
TEST(PrefKeysTest, KeysAreStoredExactlyAsTheGameNamesThem) {
    EXPECT_STREQ(PrefKeys::Levels, "levels");
    EXPECT_STREQ(PrefKeys::MoneyInLobby, "MonInLob");
    EXPECT_STREQ(PrefKeys::CountForAds, "CountForAds");
    EXPECT_STREQ(PrefKeys::MtfUnit, "MTF-Unit");
    EXPECT_STREQ(PrefKeys::CountOfBarrels, "CountOfBarrelsForTurrets");
    EXPECT_STREQ(PrefKeys::Language, "Language");
    EXPECT_STREQ(PrefKeys::DefaultStarKey, "starsOfLevel1");
    // The spaces at both ends are part of the key.
    EXPECT_STREQ(PrefKeys::EmptyUpgrade, " empty ");
}

} // namespace
} // namespace gh
