// The interstitial cadence: every scene change out of a battle counts, the fourth one since the
// last advert asks for one, and the count survives scene changes in the preference store.

#include "battle/AdsCore.h"
#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "support/HeadlessFixture.h"

#include <limits>

namespace gh {
namespace {

class AdvertCadenceTest : public test::HeadlessFixture {
protected:
    AdvertCadenceTest() : HeadlessFixture(test::testDataDir() + "/battle") {}

    /// Restarts the battle through its manager and runs the frame in which the scene reloads.
    void restart() {
        ASSERT_TRUE(GameManagerScr::Instance);
        GameManagerScr::Instance->Restart();
        frames(1);
    }
    int stored() const { return prefs.getInt(PrefKeys::CountForAds); }
};

TEST_F(AdvertCadenceTest, EveryFourthRestartShowsAnAdvertWhenOneIsReady) {
    ASSERT_TRUE(engine.loadSceneNow("arena"));
    frames(1);
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ads->gameId(), "1234567");
    EXPECT_TRUE(ads->testMode());

    std::vector<int> shownAfter;
    for (int i = 0; i < 9; ++i) {
        restart();
        shownAfter.push_back(ads->shownCount());
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(ads->lastPlacement(), "Interstitial_Android");
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(engine.scene().name(), "arena"); // each change went ahead
    EXPECT_FALSE(logged("ADS ARE NOT READY"));
}

TEST_F(AdvertCadenceTest, AServiceThatIsNeverReadyIsAskedOnEveryChangeFromTheFourthOn) {
    ads->setNeverReady(true);
    ASSERT_TRUE(engine.loadSceneNow("arena"));
    frames(1);
    for (int i = 1; i <= 6; ++i) {
        size_t from = log.lines().size();
        restart();
        EXPECT_EQ(stored(), i);
        EXPECT_EQ(log.contains("ADS ARE NOT READY", from), i >= 4) << "change " << i;
    }
    EXPECT_EQ(ads->shownCount(), 0);
}

TEST_F(AdvertCadenceTest, AStoredCountAtTheTopOfTheIntRangeStaysThereAndKeepsAsking) {
    ads->setNeverReady(true);
    prefs.setInt(PrefKeys::CountForAds, std::numeric_limits<int>::max());
    ASSERT_TRUE(engine.loadSceneNow("arena"));
    frames(1);
    restart();
    EXPECT_EQ(stored(), std::numeric_limits<int>::max());
    EXPECT_TRUE(logged("ADS ARE NOT READY"));
}

TEST_F(AdvertCadenceTest, TheCountCarriesOverFromAnEarlierRunAndEveryKindOfChangeCounts) {
    prefs.setInt(PrefKeys::CountForAds, 2);
    ASSERT_TRUE(engine.loadSceneNow("arena"));
    frames(1);
    GameManagerScr::Instance->NextLevel(); // whichSceneNext: the menu
    frames(1);
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(engine.scene().name(), "MainMenu");
    EXPECT_EQ(ads->shownCount(), 0);

    ASSERT_TRUE(engine.loadSceneNow("arena"));
    GameManagerScr::Instance->LoadMenu();
    frames(1);
    EXPECT_EQ(ads->shownCount(), 1);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(engine.scene().name(), "MainMenu");
}

TEST_F(AdvertCadenceTest, WithoutAnAdvertWrapperInTheSceneTheEnginesServiceStillShowsIt) {
    ads->initialize("7654321", true); // done by an earlier scene
    engine.newEmptyScene("battle", 1);
    GameObject& o = scene().createObject("GameManager");
    auto& gm = o.addComponent<GameManagerScr>();
    for (int i = 0; i < 4; ++i)
        gm.CompareNeedShowAd();
    EXPECT_EQ(ads->shownCount(), 1);
    EXPECT_EQ(stored(), 0);

    engine.newEmptyScene("empty"); // no manager and no wrapper: nothing to show, nothing breaks
    AdsCore::ShowAdsVideo("Interstitial_Android");
    EXPECT_EQ(ads->shownCount(), 1);
}

} // namespace
} // namespace gh
