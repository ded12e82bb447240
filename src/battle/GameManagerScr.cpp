#include "battle/GameManagerScr.h"

#include "enemies/EnemySpawnScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

// Behaviour is filled in with the battle manager; registration first so scenes load.
void GameManagerScr::UpdateText() {}
void GameManagerScr::MinusLive() {}
void GameManagerScr::Victory() {}
void GameManagerScr::Pause() {}
void GameManagerScr::Resume() {}
void GameManagerScr::NextLevel() {}
void GameManagerScr::Restart() {}
void GameManagerScr::LoadMenu() {}
void GameManagerScr::QuitBtn() {}
void GameManagerScr::GiveInfoToCells() {}
void GameManagerScr::CompareNeedShowAd() {}
void GameManagerScr::awake() { Instance = gameObject().refTo(this); }
void GameManagerScr::update() {}
void GameManagerScr::onDestroy() {
    if (Instance.get() == this) Instance.reset();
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
