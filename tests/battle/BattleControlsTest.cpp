// The battle controls of the shipped battle UI on real levels: game speed, the early wave, the
// next-wave preview and the pause when the game loses focus.

#include "battle/EarlyWaveScr.h"
#include "battle/GameManagerScr.h"
#include "battle/GameSpeedScr.h"
#include "battle/NextWavePreviewScr.h"
#include "battle/ReachPreviewScr.h"
#include "battlefield/LevelManager.h"
#include "core/GameControllerScr.h"
#include "core/PrefKeys.h"
#include "enemies/EnemyNames.h"
#include "enemies/EnemySpawnScr.h"
#include "localisation/LangsList.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/RectTransform.h"
#include "runtime/Slider.h"
#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"
#include "towers/CellScr.h"
#include "towers/ShopItemScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerScr.h"
#include "towers/TowerStatsText.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gh {
namespace {

// Drives the battle UI headless: a test loads a level, acts through clicks, keys, pointer moves or
// direct calls on the manager and the spawner, steps frames, and reads labels, visibility and the
// engine's clock. load() fetches gm and spawner from the new scene, so it comes before their use
// and again once a scene change has replaced them. The reach tests derive from this fixture and
// add taps at world positions and a search for reach circles. The last test stands apart: it runs
// the game program twice on one scenario and compares the state dumps.
class BattleControlsTest : public test::HeadlessFixture {
protected:
    // The language is static and outlives the scene, so the Russian test would otherwise change
    // the texts that later tests in this process compare.
    void TearDown() override { LangsList::currLang = Language::English; }

    // Leaves the level one frame old, or two when a tutorial had to be skipped, with its waves
    // allowed to run. Pointers taken from an earlier scene must not be used after this call.
    void load(const std::string& level) {
        ASSERT_TRUE(engine.loadSceneNow(level));
        frames(1);
        // A level that opens with a tutorial holds its waves back until it is skipped.
        if (GameObject* skip = scene().findByPath("TutorialUI/Bubble/Skip"); skip && skip->activeInHierarchy()) {
            EXPECT_FALSE(scene().findFirst<EnemySpawnScr>()) << "no waves during the tutorial";
            EXPECT_FALSE(scene().findByPath("Canvas/EarlyWave/Button")->activeInHierarchy());
            EXPECT_FALSE(scene().findByPath("Canvas/NextWave/Panel")->activeInHierarchy());
            engine.pointer().simulateClick(*skip);
            frames(1);
        }
        // Looked up only here, because a scene that is still in its tutorial has no spawner to
        // find.
        gm = GameManagerScr::Instance.get();
        spawner = scene().findFirst<EnemySpawnScr>();
        ASSERT_TRUE(gm && spawner);
    }
    /// An object of the battle UI, by its path under "Canvas".
    GameObject& object(const std::string& path) {
        // The lookup has to find hidden objects too, since active() is often asked about panels
        // that are switched off.
        GameObject* o = scene().findByPath("Canvas/" + path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    std::string text(const std::string& path) { return object(path).getComponent<Label>()->text; }
    // Takes the parents into account: an object that is switched on under a hidden panel counts as
    // not active.
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    // The frame run after the click lets labels and visibility catch up. It also moves the clock,
    // so values to compare with the moment of the click are read before calling this.
    void click(const std::string& path) {
        engine.pointer().simulateClick(object(path));
        frames(1);
    }
    /// The field is cleared of the running wave, as if the towers had done it.
    void clearField() {
        // Counting upwards works only while destroy() leaves the child list as it is during the
        // loop.
        for (size_t i = 0; i < spawner->gameObject().childCount(); ++i)
            scene().destroy(*spawner->gameObject().child(i));
        // Spawning still under way has to stop as well, or the rest of the wave would walk onto
        // the cleared field. The count is then set by hand, so it does not depend on how the
        // enemies went.
        spawner->stopAllRoutines();
        spawner->EnemiesAlive = 0;
        frames(1);
    }

    // Both point into the current scene and are null until load() has run.
    GameManagerScr* gm = nullptr;
    EnemySpawnScr* spawner = nullptr;
};

// =============================================================================================
// [SECTION] game speed
// =============================================================================================

TEST_F(BattleControlsTest, AFasterSpeedRunsMoreWholeFramesOfTheSameTimePerDrawnFrame) {
    load("level1");
    const long long frame = engine.time().frameCount();
    const double time = engine.time().time();
    click("SpeedButton");
    EXPECT_EQ(engine.gameSpeed(), 2);
    EXPECT_EQ(text("SpeedButton/Label"), "2x");
    click("SpeedButton");
    EXPECT_EQ(text("SpeedButton/Label"), "3x");
    EXPECT_EQ(engine.step(), 3);
    // A click takes effect at once: the frame after the first ran two simulation frames,
    // the one after the second three, and so does the next drawn frame; each of 1/60 s.
    EXPECT_EQ(engine.time().frameCount(), frame + 2 + 3 + 3);
    // Eight steps of 1/60 s make about 0.133 s. Three longer steps of 2/60, 3/60 and 3/60 s would
    // add up to the same time, so it takes the frame count above as well to show that the step
    // kept its length.
    EXPECT_NEAR(engine.time().time() - time, 8.0 / 60.0, 1e-6);
    click("SpeedButton");
    EXPECT_EQ(engine.gameSpeed(), 1) << "after 3x the button comes back to 1x";
}

TEST_F(BattleControlsTest, TheKeysChooseAndCycleTheSpeed) {
    load("level1");
    struct Case {
        Key key;
        int speed;
    };
    // The order matters, as each key acts on the speed the one before it left: 3, then 1, from
    // which the cycle key goes to 2, 3 and round to 1, and at last 2 directly.
    for (Case c : {Case{Key::Digit3, 3}, Case{Key::Digit1, 1}, Case{Key::SpeedCycle, 2}, Case{Key::SpeedCycle, 3}, Case{Key::SpeedCycle, 1},
                   Case{Key::Digit2, 2}}) {
        engine.input().pressKey(c.key);
        frames(1);
        EXPECT_EQ(engine.gameSpeed(), c.speed) << "key " << keyName(c.key);
    }
}

TEST_F(BattleControlsTest, PauseFreezesTheBattleAtAnySpeedAndResumeKeepsTheSpeed) {
    load("level1");
    engine.setGameSpeed(3);
    gm->Pause();
    // Read after Pause(), so that the comparison covers just the frozen step. That step still runs
    // one frame, which keeps the UI alive, but adds no time, hence the exact comparison.
    const double time = engine.time().time();
    EXPECT_EQ(engine.step(), 1) << "a frozen battle is not sped up";
    EXPECT_EQ(engine.time().time(), time);
    EXPECT_EQ(text("SpeedButton/Label"), "3x");
    gm->Resume();
    EXPECT_EQ(engine.step(), 3);
}

TEST_F(BattleControlsTest, DefeatAndVictoryBringTheSpeedBackTo1x) {
    for (bool won : {false, true}) {
        load("level1");
        engine.setGameSpeed(3);
        if (won) {
            // One past the goal is what UpdateText() takes for a victory; a count equal to
            // WaveCountToWin does not end the battle.
            gm->WaveCount = gm->WaveCountToWin + 1;
            gm->UpdateText();
        } else {
            // With a single life left, one MinusLive() is enough to lose.
            gm->LivesCount = 1;
            gm->MinusLive();
        }
        frames(1);
        EXPECT_EQ(engine.gameSpeed(), 1) << (won ? "victory" : "defeat");
        // Both ways to change the speed are tried on the finished battle, the key and then the
        // button, before the speed is read again.
        engine.input().pressKey(Key::Digit3);
        frames(1);
        click("SpeedButton");
        EXPECT_EQ(engine.gameSpeed(), 1) << "a finished battle stays at 1x";
    }
}

TEST_F(BattleControlsTest, EverySceneStartsAt1x) {
    load("level1");
    engine.setGameSpeed(3);
    // The reload happens in the frame that follows. From then on gm and spawner belong to the old
    // scene, so the test does not touch them until load() has fetched new ones.
    gm->Restart();
    frames(1);
    EXPECT_EQ(engine.scene().name(), "level1");
    EXPECT_EQ(engine.gameSpeed(), 1);
    // Raised again first, or the check on level2 would pass merely because the restart had already
    // reset the speed.
    engine.setGameSpeed(2);
    load("level2");
    EXPECT_EQ(engine.gameSpeed(), 1);
}

// =============================================================================================
// [SECTION] early wave
// =============================================================================================

TEST_F(BattleControlsTest, CallingTheWaveEarlyStartsItAndPaysForTheSecondsSaved) {
    load("level1");
    ASSERT_TRUE(active("EarlyWave/Button"));
    // Taken before the click, whose frame would move the countdown on; the label and the payment
    // both go by this value.
    const float left = spawner->countDown;
    auto* early = scene().findFirst<EarlyWaveScr>();
    // The fraction is dropped, not rounded: 4.9 seconds left at 2 energy a second would give 9.8
    // and pay 9.
    const int bonus = static_cast<int>(left * early->bonusPerSecond);
    EXPECT_EQ(text("EarlyWave/Button/Bonus"), "+" + std::to_string(bonus));
    const int money = gm->GameMoney;
    click("EarlyWave/Button");
    EXPECT_EQ(gm->GameMoney, money + bonus);
    EXPECT_EQ(text("CounterBar/MoneyText"), "ENERGY: " + std::to_string(money + bonus));
    EXPECT_EQ(gm->WaveCount, 1);
    EXPECT_EQ(spawner->waveIndex, 1);
    EXPECT_EQ(spawner->EnemiesAlive, 8);
    EXPECT_FLOAT_EQ(spawner->countDown, spawner->timeBtwWaves) << "the pause after the wave is the usual one";
    EXPECT_TRUE(logged("WAVES: wave 1 called early, +" + std::to_string(bonus) + " energy"));
    // While its enemies are alive no wave can be called: the button is gone, a late call pays nothing.
    EXPECT_FALSE(active("EarlyWave/Button"));
    // Called directly, past the hidden button, to show that CallWave() itself refuses and does not
    // rely on the button being out of reach.
    early->CallWave();
    EXPECT_EQ(gm->GameMoney, money + bonus);
    EXPECT_EQ(gm->WaveCount, 1);
    // Once the field is clear the next countdown offers it again.
    clearField();
    EXPECT_TRUE(active("EarlyWave/Button"));
}

TEST_F(BattleControlsTest, NoWaveIsCalledAfterTheLastOneNorInAPausedOrFinishedBattle) {
    load("level1");
    struct Case {
        const char* what;
        // Gets the manager and the spawner as arguments because each case loads the level anew,
        // which replaces both objects. The lambdas capture nothing, so they convert to a plain
        // function pointer.
        void (*arrange)(GameManagerScr&, EnemySpawnScr&);
    };
    const Case cases[] = {
        {"after the last counted wave",
         [](GameManagerScr& gm, EnemySpawnScr& s) {
             // The manager and the spawner keep separate wave counters that move together in play,
             // so both are set to describe the same moment.
             gm.WaveCount = gm.WaveCountToWin;
             s.waveIndex = gm.WaveCountToWin;
         }},
        {"with every wave started", [](GameManagerScr&, EnemySpawnScr& s) { s.waveIndex = static_cast<int>(s.waves.size()); }},
        {"paused", [](GameManagerScr& gm, EnemySpawnScr&) { gm.Pause(); }},
        {"before waves may start", [](GameManagerScr&, EnemySpawnScr& s) { s.CanStart = false; }},
        {"lost",
         [](GameManagerScr& gm, EnemySpawnScr&) {
             gm.LivesCount = 1;
             gm.MinusLive();
         }},
    };
    for (const Case& c : cases) {
        // A fresh battle for each case, as a pause or a defeat would otherwise carry over and hide
        // the button for the wrong reason.
        load("level1");
        c.arrange(*gm, *spawner);
        // Leaves seconds that could be saved, so an expired countdown cannot be why the button is
        // missing; that leaves the arranged state as the cause.
        spawner->countDown = 3;
        frames(1);
        // Read after the arrangement and its frame, so that a difference can only come from
        // CallWave().
        const int money = gm->GameMoney, waves = gm->WaveCount;
        EXPECT_FALSE(active("EarlyWave/Button")) << c.what;
        scene().findFirst<EarlyWaveScr>()->CallWave();
        EXPECT_EQ(gm->GameMoney, money) << c.what;
        EXPECT_EQ(gm->WaveCount, waves) << c.what;
    }
}

// =============================================================================================
// [SECTION] volumes on the pause panel
// =============================================================================================

TEST_F(BattleControlsTest, ThePausePanelsSlidersSetTheVolumesTheSettingsShowAfterwards) {
    load("level2");
    engine.input().pressEscape();
    frames(2); // shown, then started
    ASSERT_TRUE(active("PauseMenu"));
    auto* effects = object("PauseMenu/Window/EffectsSlider").getComponent<Slider>();
    auto* music = object("PauseMenu/Window/MusicSlider").getComponent<Slider>();
    ASSERT_TRUE(effects && music);
    EXPECT_EQ(music->value(), engine.mixer().decibels("Music")) << "the slider starts at the mixer's value";
    effects->setValue(-20);
    music->setValue(-40);
    frames(1);
    EXPECT_EQ(engine.mixer().decibels("Effects"), -20.f);
    EXPECT_EQ(engine.mixer().decibels("Music"), -40.f);
    // The label does not show the linear gain: -40 dB is an amplitude factor of 0.01, yet it reads
    // 50%.
    EXPECT_EQ(text("PauseMenu/Window/MusicValue"), "50%");
    // Kept for the run, as the settings' sliders keep them: the menu shows the same values.
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    // The pause panel went with its scene, so effects and music no longer point to live sliders;
    // the menu's own sliders are looked up below.
    frames(1);
    EXPECT_EQ(scene().findByPath("Canvas/SettingsPanel/Window/EffectsSlider")->getComponent<Slider>()->value(), -20.f);
    EXPECT_EQ(scene().findByPath("Canvas/SettingsPanel/Window/MusicSlider")->getComponent<Slider>()->value(), -40.f);
    EXPECT_EQ(engine.mixer().duck("Music"), 1.f) << "the pause's duck does not follow into the menu";
}

// =============================================================================================
// [SECTION] next-wave preview
// =============================================================================================

TEST_F(BattleControlsTest, ThePreviewShowsTheComingWavesGroupsAndHidesWhenItStarts) {
    load("level3");
    auto* catalogue = scene().findFirst<GameControllerScr>();
    const Wave& first = spawner->waves[0];
    ASSERT_TRUE(active("NextWave/Panel"));
    EXPECT_EQ(text("NextWave/Panel/Title"), "Wave 1");
    // Rounded up, so 4.2 seconds left read as "in 5 s" and the text does not reach zero while time
    // remains.
    EXPECT_EQ(text("NextWave/Panel/Time"), "in " + std::to_string(static_cast<int>(std::ceil(spawner->countDown))) + " s");
    struct Slot {
        const char* path;
        int count;
        int enemyIndex;
    };
    for (Slot s : {Slot{"NextWave/Panel/Group1", first.countFirst, first.enemyIndex},
                   Slot{"NextWave/Panel/Group2", first.countSecond, first.enemyIndexSec}}) {
        ASSERT_TRUE(active(s.path));
        EXPECT_EQ(text(std::string(s.path) + "/Count"), "x" + std::to_string(s.count));
        EXPECT_EQ(object(std::string(s.path) + "/Icon").getComponent<Image>()->sprite, catalogue->AllEnemies[s.enemyIndex].spr) << s.path;
    }
    EXPECT_NE(first.enemyIndex, first.enemyIndexSec) << "the two groups bring different enemies, so the pictures tell them apart";
    EXPECT_FALSE(active("NextWave/Panel/Group3"));

    // An expired countdown starts the wave in the next frame, without the early call and its
    // payment.
    spawner->countDown = 0;
    frames(1);
    EXPECT_EQ(gm->WaveCount, 1);
    EXPECT_FALSE(active("NextWave/Panel"));
    // The next countdown previews the second wave.
    clearField();
    EXPECT_TRUE(active("NextWave/Panel"));
    EXPECT_EQ(text("NextWave/Panel/Title"), "Wave 2");
    // Titles count from 1 and the list from 0, so "Wave 2" is waves[1].
    EXPECT_EQ(text("NextWave/Panel/Group1/Count"), "x" + std::to_string(spawner->waves[1].countFirst));
    // A lost battle's countdown stopped: no wave is coming any more.
    gm->LivesCount = 1;
    gm->MinusLive();
    frames(1);
    EXPECT_FALSE(active("NextWave/Panel"));
}

TEST_F(BattleControlsTest, APointerOnAGroupShowsItsEnemysNameHealthSpeedAndBounty) {
    load("level3");
    auto* catalogue = scene().findFirst<GameControllerScr>();
    const Wave& first = spawner->waves[0];
    EXPECT_FALSE(active("NextWave/Card"));
    // The pointer goes to the picture inside the group, not to the group itself, so hovering a
    // child has to bring up the card too.
    GameObject& icon = object("NextWave/Panel/Group2/Icon");
    engine.input().movePointer(icon.getComponent<RectTransform>()->screenRect.center());
    frames(1);
    ASSERT_TRUE(active("NextWave/Card"));
    const Enemy& e = catalogue->AllEnemies[static_cast<size_t>(first.enemyIndexSec)];
    EXPECT_EQ(text("NextWave/Card/Text"), enemyDisplayName(first.enemyIndexSec, "") + "\nHealth " + shortNumber(e.MaxHealth) + "\nSpeed " +
                                              shortNumber(e.startSpeed) + "\nBounty " + std::to_string(e.bounty));
    engine.input().movePointer({1, 1});
    frames(1);
    EXPECT_FALSE(active("NextWave/Card")) << "the pointer left the group";
    // A tap (a phone's finger) shows it as well; the wave's start takes it away.
    engine.pointer().simulateClick(object("NextWave/Panel/Group1"));
    frames(1);
    EXPECT_NE(text("NextWave/Card/Text").find(enemyDisplayName(first.enemyIndex, "")), std::string::npos);
    spawner->countDown = 0;
    frames(2);
    EXPECT_FALSE(active("NextWave/Card"));
}

TEST_F(BattleControlsTest, ThePreviewSpeaksTheLanguageAndNeverAnnouncesTheWinningWave) {
    // Set before load(), so that the scene's labels are made in this language from the start.
    prefs.setString("Language", "Russian");
    load("level1");
    EXPECT_EQ(text("NextWave/Panel/Title"), "Волна 1");
    // Only the beginning is compared, since the number of seconds depends on the level's
    // countdown; rfind with position 0 serves as a "starts with" test.
    EXPECT_EQ(text("NextWave/Panel/Time").rfind("через ", 0), 0u) << text("NextWave/Panel/Time");
    gm->WaveCount = gm->WaveCountToWin;
    spawner->waveIndex = gm->WaveCountToWin;
    frames(1);
    EXPECT_FALSE(active("NextWave/Panel")) << "the wave after the last counted one never comes";
}

// =============================================================================================
// [SECTION] reach previews
// =============================================================================================

class ReachPreviewTest : public BattleControlsTest {
protected:
    /// The build cell at column `col`, row `row` of the level's grid.
    CellScr& cell(int col, int row) {
        // The grid is indexed by row first, the reverse of this method's arguments: cell(6, 4) is
        // allCells[4][6].
        auto* grid = scene().findFirst<LevelManager>();
        GameObject* o = grid->allCells[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
        EXPECT_TRUE(o && !o->getComponent<CellScr>()->isGround) << col << ", " << row << " is no build cell";
        return *o->getComponent<CellScr>();
    }
    Vec2 screenOf(Vec3 world) {
        Vec3 s = engine.mainCamera()->worldToScreen(world);
        return {s.x, s.y};
    }
    // Goes through the real pointer position, unlike simulateClick(), which names its target, so
    // it can hit cells that lie in the world and not on the canvas. Press and release fall into
    // separate frames, as a player's tap would.
    void tapAt(Vec2 screen) {
        engine.input().movePointer(screen);
        engine.input().pressPointer();
        frames(1);
        engine.input().releasePointer();
        frames(1);
    }
    void pointAt(GameObject& ui) {
        engine.input().movePointer(ui.getComponent<RectTransform>()->screenRect.center());
        frames(1);
    }
    // Looks the items up afresh on each call, so it needs an open shop. The tests count on the
    // items coming in the order of the catalogue's towers.
    ShopItemScr& item(size_t i) { return *scene().findAll<ShopItemScr>()[i]; }
    // The search includes hidden circles, so those are filtered out here, together with circles
    // already marked for destruction but still in the scene. The tests that expect no circle
    // object at all, not even a hidden one, search the scene directly instead.
    std::vector<ReachPreviewScr*> shownCircles() {
        std::vector<ReachPreviewScr*> out;
        for (ReachPreviewScr* c : scene().findAll<ReachPreviewScr>(true))
            if (c->gameObject().activeInHierarchy() && !c->gameObject().isDestroying()) out.push_back(c);
        return out;
    }
    // The circle's scale is four times the reach it shows: a reach of 2.25 gives a scale of 9, and
    // 9 / 4 is 2.25 again.
    static float reachShown(const ReachPreviewScr& c) { return c.transform().localScale().x / 4; }
};

TEST_F(ReachPreviewTest, TheShopShowsTheReachOfTheItemUnderThePointerAroundItsCell) {
    load("level1");
    CellScr& c = cell(6, 4);
    tapAt(screenOf(c.centre()));
    ShopScr* shop = scene().findFirst<ShopScr>();
    ASSERT_TRUE(shop);
    frames(1);
    // Screen y grows upwards, so y + h is the shop's top edge, which has to stay below the cell's
    // centre.
    const Rect shopRect = shop->gameObject().getComponent<RectTransform>()->screenRect;
    // The shop lies clear of its cell: the cell is in the upper half, the shop at the bottom.
    EXPECT_LT(shopRect.y + shopRect.h, screenOf(c.centre()).y);
    EXPECT_TRUE(shownCircles().empty()) << "no reach before the pointer is on an item";

    auto* catalogue = scene().findFirst<GameControllerScr>();
    for (size_t i : {size_t{0}, size_t{1}}) {
        pointAt(item(i).gameObject());
        auto circles = shownCircles();
        ASSERT_EQ(circles.size(), 1u) << "item " << i;
        EXPECT_NEAR(reachShown(*circles[0]), catalogue->AllTowers[i].range, 1e-5) << "item " << i;
        EXPECT_NEAR(circles[0]->transform().position().x, c.centre().x, 1e-5);
        EXPECT_NEAR(circles[0]->transform().position().y, c.centre().y, 1e-5);
    }
    // Off the items (onto the shop's title) the circle goes.
    engine.input().movePointer({shopRect.center().x, shopRect.y + shopRect.h * 0.92f});
    frames(1);
    EXPECT_TRUE(shownCircles().empty());
    // Brings a circle back before the shop closes; without it the last check would hold even if
    // closing removed nothing.
    pointAt(item(0).gameObject());
    shop->CloseShop();
    frames(1);
    EXPECT_TRUE(scene().findAll<ReachPreviewScr>(true).empty()) << "the circle leaves with the shop";
}

TEST_F(ReachPreviewTest, TheLeavingItemDoesNotHideTheCircleOfTheItemEntered) {
    load("level1");
    tapAt(screenOf(cell(6, 4).centre()));
    ShopScr* shop = scene().findFirst<ShopScr>();
    ASSERT_TRUE(shop);
    frames(1);
    // The pointer goes straight from one item to the next: the next one's enter may come first.
    item(1).onPointerEnter();
    // Item 0 leaves after item 1 has entered. Its exit may take away only a circle of its own, so
    // item 1's has to survive.
    item(0).onPointerExit();
    auto circles = shownCircles();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(reachShown(*circles[0]), item(1).soldTower().range, 1e-5);
    // The press asks for a circle that the hover has already put up, so it must not add a second
    // one.
    item(1).onPointerDown();
    EXPECT_EQ(shownCircles().size(), 1u) << "one circle, however it was asked for";
}

TEST_F(ReachPreviewTest, TheTowerPanelShowsTheReachNowAndAfterTheUpgrade) {
    struct Case {
        const char* what;
        // The first decides whether the panel offers an upgrade at all, the second whether that
        // upgrade lengthens the reach.
        bool damageBought, rangeBought;
        // Takes both purchases: with either one missing there is no larger reach to show.
        bool upgradeCircle;
    };
    for (Case k : {Case{"both lobby upgrades", true, true, true}, Case{"damage only: the upgrade adds no reach", true, false, false},
                   Case{"no upgrade offered", false, true, false}}) {
        SCOPED_TRACE(k.what);
        // Each case writes both preferences, as 1 or 0, so none is left over from the case before.
        // They are set before load(), so the battle starts with them.
        prefs.setInt(PrefKeys::DamageOfSMG, k.damageBought);
        prefs.setInt(PrefKeys::RangeOfSMG, k.rangeBought);
        load("level1");
        CellScr& c = cell(6, 9);
        tapAt(screenOf(c.centre()));
        frames(1);
        engine.pointer().simulateClick(item(0).gameObject());
        frames(2);

        ASSERT_TRUE(c.hasTower());
        auto* tower = c.SelfTower->getComponent<TowerScr>();
        // The same cell now holds a tower, so this tap opens the tower's panel where the first one
        // opened the shop.
        tapAt(screenOf(c.centre()));
        auto* panel = scene().findFirst<UpgradeOrDestroyTowerScr>();
        ASSERT_TRUE(panel);
        frames(1);
        // In the case with both purchases this is 2.25 + 0.25 = 2.5, the figure after the arrow in
        // the panel's text.
        const float upgraded = tower->range + tower->extraRange;
        std::vector<ReachPreviewScr*> circles = shownCircles();
        if (k.upgradeCircle) {
            EXPECT_NE(panel->towerStats->text.find("REACH 2.25 \u2192 2.5"), std::string::npos) << panel->towerStats->text;
            ASSERT_EQ(circles.size(), 1u);
            EXPECT_NEAR(reachShown(*circles[0]), upgraded, 1e-5);
        } else {
            EXPECT_NE(panel->towerStats->text.find("REACH 2.25"), std::string::npos) << panel->towerStats->text;
            // Needed besides the check above, because "REACH 2.25" is also found in the longer
            // text that goes on with an arrow.
            EXPECT_EQ(panel->towerStats->text.find("REACH 2.25 \u2192"), std::string::npos) << panel->towerStats->text;
            EXPECT_TRUE(circles.empty());
        }
        // This circle belongs to the tower and is no ReachPreviewScr, so shownCircles() does not
        // count it, and it shows even where no upgrade circle does.
        EXPECT_TRUE(tower->spriteOfRange->activeSelf()) << "the tower's own range circle shows as well";
        panel->Cancel();
        frames(1);
        EXPECT_TRUE(scene().findAll<ReachPreviewScr>(true).empty()) << "the panel takes its circle along";
    }
}

// =============================================================================================
// [SECTION] focus
// =============================================================================================

TEST_F(BattleControlsTest, LosingFocusPausesAPlayingBattleOnly) {
    load("level1");
    engine.input().loseFocus();
    frames(1);
    EXPECT_TRUE(gm->gameIsPaused);
    EXPECT_TRUE(active("PauseMenu"));
    EXPECT_EQ(engine.time().timeScale(), 0);
    engine.input().loseFocus();
    frames(1);
    EXPECT_TRUE(gm->gameIsPaused) << "a second loss does not resume";
    // Escape works as a toggle: it opens the pause menu in a running battle and closes it here.
    // The battle has to be running again before it is won below, or the menu would still be up
    // from the first pause.
    engine.input().pressEscape();
    frames(1);
    EXPECT_FALSE(gm->gameIsPaused);

    gm->WaveCount = gm->WaveCountToWin + 1;
    gm->UpdateText();
    engine.input().loseFocus();
    frames(1);
    EXPECT_FALSE(active("PauseMenu")) << "a won battle shows its victory panel alone";
}

// =============================================================================================
// [SECTION] the same battle at any speed
// =============================================================================================

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(BattleAtSpeed, ALevelBotAt3xEndsInTheSameStateAsAt1x) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gridhold-speed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string bot = readFile(test::scenarioPath("levels/level1_win.txt"));
    const std::string sceneLine = "scene level1\n";
    // The edits below depend on finding this line: replace() throws when it is handed npos as a
    // position. The marker for the second edit is checked the same way.
    ASSERT_NE(bot.find(sceneLine), std::string::npos);
    // The same bot with the speed at 3x from its first frame on; once it has played a little
    // the speed control shows it (the check runs no frame).
    std::string fast = bot;
    fast.replace(fast.find(sceneLine), sceneLine.size(), sceneLine + "speed 3\n");
    const std::string firstBuy = "expect count @ShopScr == 0\n";
    ASSERT_NE(fast.find(firstBuy), std::string::npos);
    // The length of the marker is added so that the new line lands after it and not before. The
    // speed label is thus read just after the scenario has found that no shop is open.
    fast.insert(fast.find(firstBuy) + firstBuy.size(), "expect text @GameSpeedScr.speedText == \"3x\"\n");
    std::ofstream(dir / "fast.txt") << fast;
    std::string out1, out3;
    EXPECT_EQ(test::runScenario(test::scenarioPath("levels/level1_win.txt"), out1, "--dump-on-exit \"" + (dir / "1x.json").string() + "\""),
              0)
        << out1;
    EXPECT_EQ(test::runScenario((dir / "fast.txt").string(), out3, "--dump-on-exit \"" + (dir / "3x.json").string() + "\""), 0) << out3;
    const std::string dump1 = readFile(dir / "1x.json"), dump3 = readFile(dir / "3x.json");
    // Two missing dumps would both read as empty and compare equal. Once the first is known to
    // hold text, equality vouches for the second.
    EXPECT_FALSE(dump1.empty());
    EXPECT_TRUE(dump1 == dump3) << "the dumps differ; compare " << (dir / "1x.json") << " and " << (dir / "3x.json");
    if (dump1 == dump3) fs::remove_all(dir);
}

} // namespace
} // namespace gh
