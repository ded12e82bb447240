#pragma once
// The battle manager: energy, lives, tokens and waves on screen, pause and resume, defeat,
// victory with stars, salary and unlock, scene changes and the advert cadence. Other components
// change its counters directly and then call UpdateText(), which also detects victory.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

class BattleStatsScr;
class EnemySpawnScr;
template <class T> class TypeBuilder;

namespace WhichPlatform {
enum : int { Android = 0, PC = 1 };
}

class GameManagerScr : public Component {
public:
    /// The manager of the current scene; set when the manager is created.
    static inline Ref<GameManagerScr> Instance;

    Ref<GameObject> pauseMenu;
    Ref<GameObject> gameoverMenu;
    Ref<GameObject> winMenu;
    Ref<GameObject> star1, star2, star3;
    Ref<GameObject> UI_mobile;
    Ref<Label> MoneyText, LivesText, WaveText, vrkTokenText, resultSalaryText;
    int WaveCountToWin = 0;
    int GameMoney = 0; // energy
    int LivesCount = 0;
    int WaveCount = 0;    // waves started so far
    int HowMuchMoney = 0; // starting energy
    int HowMuchLives = 0; // starting lives
    int vrk489Token = 1;
    bool CanSpawnMTF = true;
    bool gameIsPaused = false;
    std::string whichSceneNext;
    int LCtoStar1 = 4; // highest lives count that earns one star
    int LCtoStar2 = 8; // highest lives count that earns two stars
    int LCtoStar3 = 9; // lowest lives count that earns three stars
    std::string starKeyName = "starsOfLevel1";
    int minSalary = 70; // lobby money per life left
    int platform = WhichPlatform::Android;

    void UpdateText();
    void MinusLive();
    void Victory();
    void Pause();
    void Resume();
    void NextLevel();
    void Restart();
    void LoadMenu();
    void QuitBtn();
    void GiveInfoToCells();
    void CompareNeedShowAd();
    /// Lost or won: the battle is over.
    [[nodiscard]] bool isBattleOver() const { return battleOver_; }
    /// The salary this battle paid (0 before a win, and for a battle that pays none).
    [[nodiscard]] int salaryPaid() const { return resultSalary; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<GameManagerScr>& t);

private:
    /// Closes the shop and the tower panel and hides the new-wave banner: the battle is over.
    void closeBattleDialogs();

    int resultSalary = 0;
    bool stopCount = false;
    bool _isLevelEditor = false;
    Ref<EnemySpawnScr> _enemySpawner;
    int _countToShowAd = 0;
    int _countForShowAd = 0;
    /// Lost or won: the battle is over and Escape no longer pauses or resumes it.
    bool battleOver_ = false;
    bool lost_ = false;
    Ref<BattleStatsScr> _stats;
};

} // namespace gh
