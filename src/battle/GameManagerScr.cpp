#include "battle/GameManagerScr.h"

#include "battle/AdsCore.h"
#include "battle/BattleFeedbackScr.h"
#include "battle/BattleStatsScr.h"
#include "battlefield/CellCursorScr.h"
#include "core/PrefKeys.h"
#include "enemies/EnemySpawnScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "runtime/Backend.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <algorithm>
#include <limits>

namespace gh {

namespace {

void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

// A panel shown over the battle goes to the end of its parent's children, so it draws above
// (and takes presses before) every other battle UI, also UI created after it: shops, tower
// panels, the response unit's monitor.
void showOnTop(const Ref<GameObject>& panel) {
    GameObject* o = panel.get();
    if (!o) return;
    o->setActive(true);
    if (GameObject* parent = o->parent()) o->setSiblingIndex(parent->childCount() - 1);
}

void setText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}

constexpr const char* kInterstitial = "Interstitial_Android";

// Stored numbers come from the preference file and scene settings, so sums and products stop
// at the ends of the int range instead of wrapping round.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// =============================================================================================
// [SECTION] start and the Escape key
// =============================================================================================

// The manager starts when it is created, so every other component finds Instance and the
// counters in place at its own start.
void GameManagerScr::awake() {
    Instance = gameObject().refTo(this);
    GameMoney = HowMuchMoney;
    LivesCount = HowMuchLives;
    time().setTimeScale(1);
    // A phone (a phone's browser too) gets the phone's UI whatever the scene was set up for.
    if (engine().backend().isPhone()) platform = WhichPlatform::Android;
    if (platform == WhichPlatform::Android) setActive(UI_mobile, true);
    // The statistics live beside the battle, on an object of their own, so that every battle
    // scene (the editor's too) has them without a setting.
    BattleStatsScr* stats = BattleStatsScr::of(scene());
    if (!stats) stats = &scene().createObject("BattleStats").addComponent<BattleStatsScr>();
    _stats = stats->gameObject().refTo(stats);
    // So is the highlighted cell of the keyboard and the pads.
    CellCursorScr::ensureIn(scene());
    UpdateText();
    log().info(platform == WhichPlatform::Android ? "Android" : "PC");
    GiveInfoToCells();
    EnemySpawnScr* spawner = scene().findFirst<EnemySpawnScr>();
    _enemySpawner = spawner ? spawner->gameObject().refTo(spawner) : Ref<EnemySpawnScr>();
    _countForShowAd = 3;
    _isLevelEditor = false;
    if (const TypeInfo* editor = TypeRegistry::global().find("BuildManagerScr"))
        for (Component* c : scene().componentsOfType(editor->type))
            if (c->isActiveAndEnabled()) _isLevelEditor = true;
    _countToShowAd = prefs().getInt(PrefKeys::CountForAds, 0);
}

void GameManagerScr::update() {
    // A player who turns away (another window, the phone's home screen) comes back to a
    // paused battle, as if Escape had been pressed; a battle already paused or over stays so.
    if (input().focusLost()) {
        if (!gameIsPaused && !battleOver_) Pause();
        return;
    }
    // A pad's Start toggles as Escape does, and its B (back) resumes; where the panels' controls
    // are bound to them (Shortcut), those have taken the press already.
    const bool toggle = input().escapeDown() || input().padDown(PadButton::Start);
    const bool back = input().padDown(PadButton::B) && gameIsPaused;
    if (!toggle && !back) return;
    // Once the battle is lost or won, time must not run again under the end panel.
    if (battleOver_) return;
    if (gameIsPaused)
        Resume();
    else
        Pause();
}

void GameManagerScr::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// =============================================================================================
// [SECTION] counters, defeat and victory
// =============================================================================================

void GameManagerScr::UpdateText() {
    if (BattleStatsScr* stats = _stats.get()) stats->countersChanged(GameMoney, LivesCount);
    setText(MoneyText, "ENERGY: " + std::to_string(GameMoney));
    // The counter keeps its last life when the base falls; the player is shown none left.
    setText(LivesText, "HP: " + std::to_string(lost_ ? 0 : LivesCount));
    setText(WaveText, "Wave: " + std::to_string(WaveCount) + "/" + std::to_string(WaveCountToWin));
    setText(vrkTokenText, "VRK-489: " + std::to_string(vrk489Token));
    // The spawner raises the wave count past the goal only when the last wave is cleared and
    // its next countdown has run out: that is the win.
    if (WaveCount > WaveCountToWin) {
        setText(WaveText, "Wave: " + std::to_string(WaveCountToWin) + "/" + std::to_string(WaveCountToWin));
        Victory();
        if (EnemySpawnScr* spawner = _enemySpawner.get()) spawner->CanStart = false;
    }
}

void GameManagerScr::MinusLive() {
    BattleFeedbackScr::cue(scene(), BattleFeedbackScr::LifeLost);
    BattleStatsScr::enemyLeaked(scene());
    if (LivesCount < 2) {
        // The last life is not taken off the counter (the rules read it as it is); the label
        // shows none left.
        if (!battleOver_) {
            BattleFeedbackScr::cue(scene(), BattleFeedbackScr::Defeat);
            lost_ = true;
            setText(LivesText, "HP: 0");
            if (BattleStatsScr* stats = _stats.get()) stats->end(true);
        }
        closeBattleDialogs();
        showOnTop(gameoverMenu);
        gameIsPaused = true;
        battleOver_ = true;
        time().setTimeScale(0);
        return;
    }
    --LivesCount;
}

void GameManagerScr::Victory() {
    if (!battleOver_) BattleFeedbackScr::cue(scene(), BattleFeedbackScr::Victory);
    if (BattleStatsScr* stats = _stats.get()) stats->end(false);
    gameIsPaused = true;
    battleOver_ = true;
    time().setTimeScale(0);
    closeBattleDialogs();
    showOnTop(winMenu);

    const int lives = LivesCount;
    auto storeStars = [&](int stars) {
        prefs().setInt(starKeyName, stars);
        prefs().flush();
    };
    if (lives >= 1 && lives <= LCtoStar1) {
        setActive(star1, true);
        storeStars(1);
    }
    if (lives > LCtoStar1 && lives <= LCtoStar2) {
        setActive(star1, true);
        setActive(star2, true);
        storeStars(2);
    }
    if (lives >= LCtoStar3) {
        setActive(star1, true);
        setActive(star2, true);
        setActive(star3, true);
        storeStars(3);
    }

    // One salary per battle: later calls (a purchase or a late hit after the win) pay nothing.
    // A level made in the editor pays none: it could be made to pay without end.
    if (!stopCount && !_isLevelEditor) {
        resultSalary = clampToInt(static_cast<long long>(minSalary) * LivesCount);
        LevelManagerMainMenu::readStoredMoney(prefs()); // a run may have skipped the menu
        LevelManagerMainMenu::moneyInLobby = clampToInt(static_cast<long long>(LevelManagerMainMenu::moneyInLobby) + resultSalary);
        prefs().setInt(PrefKeys::MoneyInLobby, LevelManagerMainMenu::moneyInLobby);
        prefs().flush(); // a player would miss the salary after a crash or a kill
        stopCount = true;
        log().info("SALARY");
    }
    setText(resultSalaryText, std::to_string(resultSalary) + "$");

    // A level made in the editor is no campaign level: winning it opens nothing.
    if (_isLevelEditor) return;
    const int index = scene().buildIndex();
    if (index >= prefs().getInt(PrefKeys::Levels, 0)) {
        prefs().setInt(PrefKeys::Levels, index + 1);
        prefs().flush();
    }
}

// =============================================================================================
// [SECTION] pause and resume
// =============================================================================================

void GameManagerScr::Pause() {
    showOnTop(pauseMenu);
    time().setTimeScale(0);
    gameIsPaused = true;
    if (ShopScr* shop = scene().findFirst<ShopScr>()) shop->CloseShop();
    // The tower panel goes as the shop does: selling or upgrading under the pause panel
    // would change the battle while it stands still.
    for (UpgradeOrDestroyTowerScr* panel : scene().findAll<UpgradeOrDestroyTowerScr>())
        panel->Cancel();
}

void GameManagerScr::closeBattleDialogs() {
    for (ShopScr* shop : scene().findAll<ShopScr>())
        if (!shop->gameObject().isDestroying()) shop->CloseShop();
    for (UpgradeOrDestroyTowerScr* panel : scene().findAll<UpgradeOrDestroyTowerScr>())
        panel->Cancel();
    // The new-wave banner stands still with time; it must not stay behind the result panel.
    if (EnemySpawnScr* spawner = _enemySpawner.get(); spawner && spawner->alarmText) spawner->alarmText->gameObject().setActive(false);
}

void GameManagerScr::Resume() {
    setActive(pauseMenu, false);
    time().setTimeScale(1);
    gameIsPaused = false;
}

// =============================================================================================
// [SECTION] scene changes and adverts
// =============================================================================================

void GameManagerScr::NextLevel() {
    CompareNeedShowAd();
    if (ShopScr* shop = scene().findFirst<ShopScr>()) scene().destroy(shop->gameObject());
    if (LevelManagerMainMenu::needsHiredUnit(whichSceneNext, prefs())) {
        // A battle that only a response unit can end is not started without one: the menu
        // takes the request through the level button's check and shows its hire panel.
        log().info("BATTLE: " + whichSceneNext + " needs a hired response unit; back to the menu to hire one");
        LevelManagerMainMenu::levelAskedFor = whichSceneNext;
        engine().loadScene("MainMenu");
        return;
    }
    engine().loadScene(whichSceneNext);
}

void GameManagerScr::Restart() {
    CompareNeedShowAd();
    engine().loadScene(scene().buildIndex());
}

void GameManagerScr::LoadMenu() {
    CompareNeedShowAd();
    engine().loadScene("MainMenu");
}

void GameManagerScr::QuitBtn() { engine().quit(); }

void GameManagerScr::GiveInfoToCells() {
    for (CellScr* cell : scene().findAll<CellScr>(true))
        cell->IsLevelEditor = false;
    // The cells become battle cells: at the manager's start, or at the launch of an edited
    // level, whose energy and lives the editor has handed over by then. The battle begins.
    if (BattleStatsScr* stats = _stats.get()) stats->begin(GameMoney, LivesCount);
}

void GameManagerScr::CompareNeedShowAd() {
    _countToShowAd = clampToInt(static_cast<long long>(_countToShowAd) + 1);
    prefs().setInt(PrefKeys::CountForAds, _countToShowAd);
    if (_countToShowAd > _countForShowAd) AdsCore::ShowAdsVideo(kInterstitial);
}

void GameManagerScr::describe(TypeBuilder<GameManagerScr>& t) {
    t.staticField("Instance", &GameManagerScr::Instance)
        .field("pauseMenu", &GameManagerScr::pauseMenu)
        .field("gameoverMenu", &GameManagerScr::gameoverMenu)
        .field("winMenu", &GameManagerScr::winMenu)
        .field("star1", &GameManagerScr::star1)
        .field("star2", &GameManagerScr::star2)
        .field("star3", &GameManagerScr::star3)
        .field("UI_mobile", &GameManagerScr::UI_mobile)
        .field("MoneyText", &GameManagerScr::MoneyText)
        .field("LivesText", &GameManagerScr::LivesText)
        .field("WaveText", &GameManagerScr::WaveText)
        .field("vrkTokenText", &GameManagerScr::vrkTokenText)
        .field("resultSalaryText", &GameManagerScr::resultSalaryText)
        .field("WaveCountToWin", &GameManagerScr::WaveCountToWin)
        .field("GameMoney", &GameManagerScr::GameMoney)
        .field("LivesCount", &GameManagerScr::LivesCount)
        .field("WaveCount", &GameManagerScr::WaveCount)
        .field("HowMuchMoney", &GameManagerScr::HowMuchMoney)
        .field("HowMuchLives", &GameManagerScr::HowMuchLives)
        .field("vrk489Token", &GameManagerScr::vrk489Token)
        .field("CanSpawnMTF", &GameManagerScr::CanSpawnMTF)
        .field("gameIsPaused", &GameManagerScr::gameIsPaused)
        .field("whichSceneNext", &GameManagerScr::whichSceneNext)
        .field("LCtoStar1", &GameManagerScr::LCtoStar1)
        .field("LCtoStar2", &GameManagerScr::LCtoStar2)
        .field("LCtoStar3", &GameManagerScr::LCtoStar3)
        .field("starKeyName", &GameManagerScr::starKeyName)
        .field("minSalary", &GameManagerScr::minSalary)
        .field("resultSalary", &GameManagerScr::resultSalary)
        .field("stopCount", &GameManagerScr::stopCount)
        .field("_isLevelEditor", &GameManagerScr::_isLevelEditor)
        .field("_enemySpawner", &GameManagerScr::_enemySpawner)
        .field("_countToShowAd", &GameManagerScr::_countToShowAd)
        .field("_countForShowAd", &GameManagerScr::_countForShowAd)
        .field("platform", &GameManagerScr::platform)
        .method("UpdateText", &GameManagerScr::UpdateText)
        .method("MinusLive", &GameManagerScr::MinusLive)
        .method("Victory", &GameManagerScr::Victory)
        .method("Pause", &GameManagerScr::Pause)
        .method("Resume", &GameManagerScr::Resume)
        .method("NextLevel", &GameManagerScr::NextLevel)
        .method("Restart", &GameManagerScr::Restart)
        .method("LoadMenu", &GameManagerScr::LoadMenu)
        .method("QuitBtn", &GameManagerScr::QuitBtn)
        .method("GiveInfoToCells", &GameManagerScr::GiveInfoToCells)
        .method("CompareNeedShowAd", &GameManagerScr::CompareNeedShowAd);
}

} // namespace gh
