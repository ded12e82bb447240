// The battle manager: counters, defeat, victory with stars, salary and unlock, pause and the
// Escape key, scene changes.

#include "battle/BattleMusicScr.h"
#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "enemies/EnemySpawnScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "runtime/Text.h"
#include "runtime/TypeRegistry.h"
#include "support/HeadlessFixture.h"
#include "testbench/FieldProbe.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"

#include <limits>

namespace gh {
namespace {

// Builds small battle scenes in code and checks how the manager drives money, lives, waves, result
// panels, stored progress and pausing. manager() creates the scene and fills the fields while the
// manager's object is inactive, then start() activates it, so a test can still change fields or
// add objects in between. Tests then write counters directly and call UpdateText(), the step that
// refreshes the labels and also judges victory. Results are read from labels, panel activity, the
// time scale, the log and the stored preferences. Lobby money is static and outlives a scene, so
// it is set again for each test.
class GameManagerTest : public test::HeadlessFixture {
protected:
    // The lobby money is a static member, so a salary paid in one test would otherwise be the
    // starting sum of the next.
    GameManagerTest() { LevelManagerMainMenu::moneyInLobby = 0; }

    // Made inactive under the canvas, so a panel found active later was opened by the manager.
    // manager() must have set canvas first.
    Ref<GameObject> panel(const char* name) {
        GameObject& o = scene().createObject(name, canvas);
        o.setActive(false);
        return o.ref();
    }
    // The text component is handed over as a Ref<Label>, the type the manager's label fields take.
    Ref<Label> label(const char* name) {
        GameObject& o = scene().createObject(name, canvas);
        return o.refTo<Label>(&o.addComponent<Text>());
    }

    /// A battle scene in code: canvas with panels, stars and labels, a spawner, and a manager
    /// that starts (is created) when `start` is called.
    GameManagerScr& manager(int money = 500, int lives = 10, int waves = 5, int buildIndex = -1) {
        // Replaces the previous scene, so a test may call this repeatedly. References from an
        // earlier call must not be used afterwards. The canvas has to be created next, because
        // panel() and label() hang their objects under it.
        engine.newEmptyScene("battle", buildIndex);
        canvas = &scene().createObject("Canvas");
        GameObject& spawnerObject = scene().createObject("EnemySpawner");
        spawner = &spawnerObject.addComponent<EnemySpawnScr>();
        // Set to true so that the victory test can see the manager switch it off.
        spawner->CanStart = true;
        GameObject& o = scene().createObject("GameManager");
        // Deactivated before the component is added: the manager must not start until its fields
        // are filled, since starting copies the money and lives into the running counters.
        o.setActive(false);
        auto& gm = o.addComponent<GameManagerScr>();
        gm.HowMuchMoney = money;
        gm.HowMuchLives = lives;
        gm.WaveCountToWin = waves;
        gm.platform = WhichPlatform::PC;
        gm.pauseMenu = panel("PauseMenu");
        gm.gameoverMenu = panel("GameOverMenu");
        gm.winMenu = panel("WinMenu");
        gm.star1 = panel("Star1");
        gm.star2 = panel("Star2");
        gm.star3 = panel("Star3");
        gm.UI_mobile = panel("UI_mobile");
        gm.MoneyText = label("MoneyText");
        gm.LivesText = label("LivesText");
        gm.WaveText = label("WaveText");
        gm.vrkTokenText = label("vrkTokenText");
        gm.resultSalaryText = label("SalaryText");
        return gm;
    }
    // Activation starts the manager within this call; tests read the copied counters right
    // afterwards without running a frame.
    void start(GameManagerScr& gm) { gm.gameObject().setActive(true); }
    // For tests that need nothing changed between building and starting. Anything the manager
    // reads at its start, such as platform, needs manager() and start() called separately.
    GameManagerScr& started(int money = 500, int lives = 10, int waves = 5, int buildIndex = -1) {
        GameManagerScr& gm = manager(money, lives, waves, buildIndex);
        start(gm);
        return gm;
    }
    // The key press only takes effect in a frame, so one is run here and callers can check the
    // result at once.
    void pressEscape() {
        engine.input().pressEscape();
        frames(1);
    }
    /// A registered field of the scene's (only) GameManagerScr, as the runner reads it.
    json field(const char* name) { return FieldProbe(engine).get(std::string("@GameManagerScr.") + name).valueOr(nullptr); }
    static std::string text(const Ref<Label>& l) { return l->text; }

    // Null until manager() runs, and pointing into the newest scene after that.
    GameObject* canvas = nullptr;
    EnemySpawnScr* spawner = nullptr;
};

// =============================================================================================
// [SECTION] start and counters
// =============================================================================================

TEST_F(GameManagerTest, StartCopiesTheStartingValuesAndWritesEveryCounter) {
    // Three different numbers, so a mixed-up copy between money, lives and waves would show.
    GameManagerScr& gm = started(500, 10, 5);
    EXPECT_EQ(GameManagerScr::Instance.get(), &gm);
    EXPECT_EQ(gm.GameMoney, 500);
    EXPECT_EQ(gm.LivesCount, 10);
    EXPECT_EQ(text(gm.MoneyText), "ENERGY: 500");
    EXPECT_EQ(text(gm.LivesText), "HP: 10");
    EXPECT_EQ(text(gm.WaveText), "Wave: 0/5");
    EXPECT_EQ(text(gm.vrkTokenText), "VRK-489: 1");
    // The probe reports an object reference by the object's name, so this shows that the manager
    // found the spawner by itself; manager() never assigns it.
    EXPECT_EQ(field("_enemySpawner"), "EnemySpawner");
    EXPECT_EQ(field("_countForShowAd"), 3);
    EXPECT_EQ(field("_isLevelEditor"), false);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}

// The wave count stays below the goal (4 of 5) and lives stay above zero, so UpdateText() only
// rewrites the labels and no result panel interferes. The large sum also pins that money is
// written without digit grouping.
TEST_F(GameManagerTest, CountersFollowTheFieldsOnEveryUpdate) {
    GameManagerScr& gm = started(500, 10, 5);
    gm.GameMoney = 1234567;
    gm.LivesCount = 3;
    gm.WaveCount = 4;
    gm.vrk489Token = 0;
    gm.UpdateText();
    EXPECT_EQ(text(gm.MoneyText), "ENERGY: 1234567");
    EXPECT_EQ(text(gm.LivesText), "HP: 3");
    EXPECT_EQ(text(gm.WaveText), "Wave: 4/5");
    EXPECT_EQ(text(gm.vrkTokenText), "VRK-489: 0");
}

TEST_F(GameManagerTest, TheBattleMusicIsDuckedWhileTheBattleStandsStillAndLiftedWhenTheSceneGoes) {
    GameManagerScr& gm = started();
    auto& music = scene().createObject("Music").addComponent<BattleMusicScr>();
    // Gain and glide time are set here so that the timings below don't depend on the component's
    // defaults: 0.1 s lies within the 0.4 s glide, 0.5 s beyond it.
    music.duckedGain = 0.35f;
    music.glideSeconds = 0.4f;
    frames(1);
    EXPECT_EQ(engine.mixer().duck("Music"), 1.f);
    gm.Pause();
    frames(6); // a tenth of a second: on its way down
    EXPECT_GT(engine.mixer().duck("Music"), 0.35f);
    EXPECT_LT(engine.mixer().duck("Music"), 1.f);
    seconds(0.5); // real time: the paused battle's time stands still
    EXPECT_FLOAT_EQ(engine.mixer().duck("Music"), 0.35f);
    // The duck is a factor kept apart from the volume setting, so ducking must leave the decibels
    // untouched.
    EXPECT_EQ(engine.mixer().decibels("Music"), -6.f) << "the player's music volume stays as it is";
    gm.Resume();
    seconds(0.5);
    EXPECT_EQ(engine.mixer().duck("Music"), 1.f);
    // Ducked again on purpose: the new scene must lift a duck that is fully in force, though
    // Resume() is never called.
    gm.Pause();
    seconds(0.5);
    engine.newEmptyScene(); // leaving the battle while paused
    EXPECT_EQ(engine.mixer().duck("Music"), 1.f);
}

TEST_F(GameManagerTest, PlatformIsLoggedAndPhonesGetTheirControls) {
    for (int platform : {WhichPlatform::Android, WhichPlatform::PC}) {
        // Without clearing, a line logged in the first round could satisfy the check of the
        // second.
        log.clear();
        GameManagerScr& gm = manager();
        // Must be set before start(), which is when the manager logs the platform and shows the
        // phone controls.
        gm.platform = platform;
        start(gm);
        const bool phone = platform == WhichPlatform::Android;
        EXPECT_TRUE(logged(phone ? "Android" : "PC"));
        EXPECT_EQ(gm.UI_mobile->activeSelf(), phone);
    }
}

TEST_F(GameManagerTest, StartTurnsEveryCellIntoABattleCell) {
    GameManagerScr& gm = manager();
    GameObject& active = scene().createObject("Cell");
    GameObject& hidden = scene().createObject("Cell");
    auto& a = active.addComponent<CellScr>();
    auto& h = hidden.addComponent<CellScr>();
    // An inactive cell is included because a search over active objects alone would miss it and
    // leave it in editor mode.
    hidden.setActive(false);
    a.IsLevelEditor = h.IsLevelEditor = true;
    start(gm);
    EXPECT_FALSE(a.IsLevelEditor);
    EXPECT_FALSE(h.IsLevelEditor);
}

// =============================================================================================
// [SECTION] defeat and victory
// =============================================================================================

TEST_F(GameManagerTest, TheLastLifeIsNeverTakenOffTheCounterButTheLabelShowsNoneLeft) {
    // Two lives give one ordinary hit and one fatal hit. The first lowers the counter from 2 to 1;
    // the second leaves it at 1, writes 0 to the label and opens the defeat panel.
    GameManagerScr& gm = started(500, 2, 5);
    gm.MinusLive();
    gm.UpdateText();
    EXPECT_EQ(text(gm.LivesText), "HP: 1");
    EXPECT_FALSE(gm.gameoverMenu->activeSelf());

    gm.MinusLive();
    EXPECT_EQ(text(gm.LivesText), "HP: 0") << "at once, also without a further UpdateText";
    gm.UpdateText();
    // The label and the counter differ from here on: UpdateText() must keep showing 0 although
    // LivesCount is still 1.
    EXPECT_EQ(gm.LivesCount, 1);
    EXPECT_EQ(text(gm.LivesText), "HP: 0");
    EXPECT_TRUE(gm.gameoverMenu->activeSelf());
    EXPECT_TRUE(gm.gameIsPaused);
    EXPECT_EQ(engine.time().timeScale(), 0.f);
}

TEST_F(GameManagerTest, VictoryComesOnlyWithTheWaveAfterTheGoal) {
    GameManagerScr& gm = started(500, 10, 5);
    // Reaching the goal is not yet a win: 5 of 5 changes only the label, while 6 exceeds the goal
    // and ends the battle.
    gm.WaveCount = 5;
    gm.UpdateText();
    EXPECT_FALSE(gm.winMenu->activeSelf());
    EXPECT_EQ(text(gm.WaveText), "Wave: 5/5");
    EXPECT_TRUE(spawner->CanStart);

    gm.WaveCount = 6;
    gm.UpdateText();
    EXPECT_TRUE(gm.winMenu->activeSelf());
    // The label stops at the goal, so the sixth wave doesn't show as 6/5.
    EXPECT_EQ(text(gm.WaveText), "Wave: 5/5");
    EXPECT_FALSE(spawner->CanStart);
    EXPECT_TRUE(gm.gameIsPaused);
    EXPECT_EQ(engine.time().timeScale(), 0.f);
}

struct StarCase {
    int lives;
    int stars; // shown and stored; 0: none shown, nothing stored
};

class GameManagerStarsTest : public GameManagerTest, public ::testing::WithParamInterface<StarCase> {};

// With a goal of 1, setting the wave count to 2 wins at once. Lives are given at the start and
// stay untouched, so the rating depends on c.lives alone.
TEST_P(GameManagerStarsTest, StarsFollowTheLivesLeft) {
    const StarCase c = GetParam();
    GameManagerScr& gm = started(500, c.lives, 1);
    gm.starKeyName = "starsOfLevel4";
    gm.WaveCount = 2;
    gm.UpdateText();
    EXPECT_EQ(gm.star1->activeSelf(), c.stars >= 1);
    EXPECT_EQ(gm.star2->activeSelf(), c.stars >= 2);
    EXPECT_EQ(gm.star3->activeSelf(), c.stars >= 3);
    // getInt() gives 0 for an absent key too, so hasKey() is needed to tell that a win without
    // stars stores nothing.
    EXPECT_EQ(prefs.hasKey("starsOfLevel4"), c.stars > 0);
    EXPECT_EQ(prefs.getInt("starsOfLevel4"), c.stars);
}

// The values sit on both sides of each border: 4 lives give one star and 5 give two, 8 give two
// and 9 give three. Zero lives earn none, and 15 shows that three stars have no upper limit.
INSTANTIATE_TEST_SUITE_P(DefaultThresholds, GameManagerStarsTest,
                         ::testing::Values(StarCase{0, 0}, StarCase{1, 1}, StarCase{4, 1}, StarCase{5, 2}, StarCase{8, 2}, StarCase{9, 3},
                                           StarCase{15, 3}),
                         [](const auto& info) { return std::to_string(info.param.lives) + "Lives"; });

// Four lives are worth one star, so the stored 3 becomes 1: the last result counts, not the best.
TEST_F(GameManagerTest, ALaterWinOverwritesTheStarRatingEvenWithFewerStars) {
    prefs.setInt(PrefKeys::DefaultStarKey, 3);
    GameManagerScr& gm = started(500, 4, 1);
    gm.WaveCount = 2;
    gm.UpdateText();
    EXPECT_EQ(prefs.getInt(PrefKeys::DefaultStarKey), 1);
}

TEST_F(GameManagerTest, AWinIsSavedAtOnceStarsSalaryAndUnlockAlike) {
    // A kill right after the win must lose nothing: every value the win wrote is flushed.
    LevelManagerMainMenu::moneyInLobby = 50;
    GameManagerScr& gm = started(500, 10, 1);
    // Clears whatever was pending from setup, so unsaved changes seen below can only come from the
    // win.
    prefs.flush();
    gm.WaveCount = 2;
    gm.UpdateText();
    // Proves that the win was really handled; otherwise the next check would also pass when
    // nothing had been written.
    EXPECT_TRUE(logged("SALARY"));
    EXPECT_FALSE(prefs.hasUnsavedChanges());
}

// Ten lives at 70 each make 700, and with the 50 already in the lobby 750. The static sum, the
// stored value and the label must all agree, and stay so when UpdateText() runs again.
TEST_F(GameManagerTest, TheSalaryIsPaidOncePerBattle) {
    LevelManagerMainMenu::moneyInLobby = 50;
    GameManagerScr& gm = started(500, 10, 1);
    gm.WaveCount = 2;
    gm.UpdateText();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 750);
    EXPECT_EQ(prefs.getInt(PrefKeys::MoneyInLobby), 750);
    EXPECT_EQ(text(gm.resultSalaryText), "700$");
    EXPECT_TRUE(logged("SALARY"));

    // A purchase or a late hit after the win runs UpdateText, and with it Victory, again.
    gm.GameMoney -= 100;
    gm.UpdateText();
    gm.UpdateText();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 750);
    EXPECT_EQ(prefs.getInt(PrefKeys::MoneyInLobby), 750);
    EXPECT_EQ(text(gm.resultSalaryText), "700$");
}

TEST_F(GameManagerTest, ASalaryBeyondTheIntRangeFillsTheLobbyMoneyToTheTopInsteadOfWrappingRound) {
    constexpr int top = std::numeric_limits<int>::max();
    // Only 100 below the limit, while the salary is 700: a plain int addition would overflow.
    LevelManagerMainMenu::moneyInLobby = top - 100; // loaded from the stored "MonInLob"
    GameManagerScr& gm = started(500, 10, 1);
    gm.WaveCount = 2;
    gm.UpdateText();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, top);
    EXPECT_EQ(prefs.getInt(PrefKeys::MoneyInLobby), top);

    // A salary that is itself too large for an int is paid as the largest one.
    LevelManagerMainMenu::moneyInLobby = 0;
    GameManagerScr& rich = started(500, 10, 1);
    // This amount is multiplied by the ten lives left, so the product itself leaves the int range
    // before anything is added to the lobby money.
    rich.minSalary = top;
    rich.WaveCount = 2;
    rich.UpdateText();
    EXPECT_EQ(text(rich.resultSalaryText), std::to_string(top) + "$");
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, top);
}

struct UnlockCase {
    int buildIndex;
    int stored; // -1: absent
    int after;
};

class GameManagerUnlockTest : public GameManagerTest, public ::testing::WithParamInterface<UnlockCase> {};

// The stored level becomes the larger of its old value and the build index plus one. Winning scene
// 3 raises 2 to 4, but leaves 6 as it is, so replaying an early level takes no progress away.
TEST_P(GameManagerUnlockTest, WinningUnlocksTheLevelAfterThisScene) {
    const UnlockCase c = GetParam();
    // A negative value leaves the key absent, as on a first run.
    if (c.stored >= 0) prefs.setInt(PrefKeys::Levels, c.stored);
    GameManagerScr& gm = started(500, 10, 1, c.buildIndex);
    gm.WaveCount = 2;
    gm.UpdateText();
    EXPECT_EQ(prefs.getInt(PrefKeys::Levels), c.after);
}

INSTANTIATE_TEST_SUITE_P(BuildIndex, GameManagerUnlockTest,
                         ::testing::Values(UnlockCase{3, 2, 4}, UnlockCase{3, 6, 6}, UnlockCase{3, 3, 4}, UnlockCase{1, -1, 2},
                                           UnlockCase{6, 6, 7}));

/// Stands in for the level editor's build state where this build has none.
class EditorStandIn : public Component {
public:
    static void describe(TypeBuilder<EditorStandIn>&) {}
};

TEST_F(GameManagerTest, AnEditorBattlePaysNoSalaryAndUnlocksNoCampaignLevel) {
    // The registry is global, so the name is added only when it isn't registered yet.
    if (!TypeRegistry::global().find("BuildManagerScr")) {
        auto b = TypeRegistry::global().add<EditorStandIn>("BuildManagerScr");
        EditorStandIn::describe(b);
    }
    prefs.setInt(PrefKeys::Levels, 2);
    // With build index 7 a campaign win would raise the stored level from 2 to 8, so an unchanged
    // 2 shows that the unlock was skipped.
    GameManagerScr& gm = manager(500, 10, 1, 7);
    GameObject& editor = scene().createObject("BuildManager");
    // Created through the registered name, so the test works with whichever class holds it. The
    // object must exist before start(), when the manager decides whether this is an editor battle.
    editor.addComponent(TypeRegistry::global().find("BuildManagerScr")->create());
    start(gm);
    EXPECT_EQ(field("_isLevelEditor"), true);

    gm.WaveCount = 2;
    LevelManagerMainMenu::moneyInLobby = 40;
    gm.UpdateText();
    gm.UpdateText();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 40);
    // The key must be absent altogether: an editor battle doesn't even write the unchanged sum.
    EXPECT_FALSE(prefs.hasKey(PrefKeys::MoneyInLobby));
    EXPECT_EQ(text(gm.resultSalaryText), "0$");
    EXPECT_EQ(prefs.getInt(PrefKeys::Levels), 2);
}

// =============================================================================================
// [SECTION] pause, resume and Escape
// =============================================================================================

TEST_F(GameManagerTest, EscapeTogglesPauseAndClosesAnOpenShop) {
    GameManagerScr& gm = started();
    GameObject& shop = scene().createObject("Shop", canvas);
    shop.addComponent<ShopScr>();
    // The shop is destroyed by the pause, so it is watched through a Ref, which then tests false;
    // the plain reference must not be used after that.
    Ref<GameObject> shopRef = shop.ref();
    frames(1);

    pressEscape();
    EXPECT_TRUE(gm.gameIsPaused);
    EXPECT_TRUE(gm.pauseMenu->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    EXPECT_FALSE(shopRef);

    pressEscape();
    EXPECT_FALSE(gm.gameIsPaused);
    EXPECT_FALSE(gm.pauseMenu->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}

TEST_F(GameManagerTest, EscapeDoesNothingOnceTheBattleIsLostOrWon) {
    for (bool won : {false, true}) {
        // One life and a goal of one wave, so a single hit loses and wave count 2 wins.
        GameManagerScr& gm = started(500, 1, 1);
        if (won) {
            gm.WaveCount = 2;
            gm.UpdateText();
        } else {
            gm.MinusLive();
        }
        // Pressed three times because a working toggle would end on an odd press with the pause
        // panel open, and the second press would have set time running again.
        pressEscape();
        pressEscape();
        pressEscape();
        EXPECT_TRUE(gm.gameIsPaused);
        EXPECT_EQ(engine.time().timeScale(), 0.f);
        EXPECT_FALSE(gm.pauseMenu->activeSelf());
        EXPECT_TRUE((won ? gm.winMenu : gm.gameoverMenu)->activeSelf());
    }
}

// Pause() and Resume() are called directly here, not through the Escape key, which is ignored
// after a defeat. The defeat panel must survive the round trip.
TEST_F(GameManagerTest, ResumeHidesOnlyThePausePanel) {
    GameManagerScr& gm = started(500, 1, 5);
    gm.MinusLive();
    gm.Pause();
    gm.Resume();
    EXPECT_FALSE(gm.pauseMenu->activeSelf());
    EXPECT_TRUE(gm.gameoverMenu->activeSelf());
}

// =============================================================================================
// [SECTION] scene changes
// =============================================================================================

TEST_F(GameManagerTest, QuitEndsTheApplicationWithoutCountingAChange) {
    GameManagerScr& gm = started();
    // The engine only records the request, so the test can go on and check that the ad counter was
    // never stored.
    gm.QuitBtn();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(prefs.hasKey(PrefKeys::CountForAds));
}

} // namespace
} // namespace gh
