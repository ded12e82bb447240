// The victory and defeat panels say what each star needs and how the salary is reckoned; their
// Statistics button opens the result screen, whose totals and charts are the battle's
// statistics, drawn by the game.

#include "battle/BattleStatsScr.h"
#include "battle/ChartScr.h"
#include "battle/GameManagerScr.h"
#include "battle/ResultPanelScr.h"
#include "battle/StatisticsScr.h"
#include "core/PrefKeys.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "support/HeadlessFixture.h"

#include <array>
#include <string>

namespace gh {
namespace {

// Checks the result panels and the statistics screen, first as plain arithmetic and then in a
// loaded level. The table test turns star thresholds into ranges of lives and their texts without
// any scene. The later tests load a level, which sets gm, then end the battle through the manager
// and read what the panels show. The last one plays part of a wave, opens the statistics by a
// click and compares the screen with the battle's own counts.
TEST(StarThresholds, EachStarNeedsTheLivesTheManagerJudgesItBy) {
    struct Case {
        const char* what;
        // toStar1 and toStar2 are the most lives that still give one or two stars, toStar3 the
        // fewest that give three, and lives is the top of the last range.
        int toStar1, toStar2, toStar3, lives;
        std::array<const char*, 3> shown;
    };
    // Three stars take precedence: with 10 for two stars and 9 for three, the middle range shrinks
    // to 5–8. Ranges are also cut at the battle's lives, so with 3 lives the first ends at 3 and
    // the others are empty, shown as a dash. A range of one value is written as a single number.
    const Case cases[] = {
        {"the defaults", 4, 8, 9, 10, {"1\u20134 \u2665", "5\u20138 \u2665", "9\u201310 \u2665"}},
        {"a gap between two and three stars", 4, 6, 9, 10, {"1\u20134 \u2665", "5\u20136 \u2665", "9\u201310 \u2665"}},
        {"three stars only with every life", 3, 7, 10, 10, {"1\u20133 \u2665", "4\u20137 \u2665", "10 \u2665"}},
        {"three stars out of reach", 4, 8, 12, 10, {"1\u20134 \u2665", "5\u20138 \u2665", "\u2014"}},
        {"overlapping: three stars win", 4, 10, 9, 10, {"1\u20134 \u2665", "5\u20138 \u2665", "9\u201310 \u2665"}},
        {"a short battle", 4, 8, 9, 3, {"1\u20133 \u2665", "\u2014", "\u2014"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto ranges = ResultPanelScr::livesForStars(k.toStar1, k.toStar2, k.toStar3, k.lives);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(ResultPanelScr::livesText(ranges[i]), k.shown[i]) << (i + 1) << " stars";
    }
}

class ResultScreenTest : public test::HeadlessFixture {
protected:
    // Has to return void, as the ASSERT macros require. Call it before anything that uses gm.
    void load(const char* level) {
        ASSERT_TRUE(engine.loadSceneNow(level));
        frames(1);
        gm = GameManagerScr::Instance.get();
        ASSERT_TRUE(gm);
    }
    // The menu must carry a ResultPanelScr, since the result is dereferenced unchecked.
    ResultPanelScr& panelOf(const Ref<GameObject>& menu) { return *menu->getComponent<ResultPanelScr>(); }
    // One wave past the goal is what counts as a win. The frame afterwards lets the opened panel
    // run before its texts are read.
    void win() {
        gm->WaveCount = gm->WaveCountToWin + 1;
        gm->UpdateText();
        frames(1);
    }
    StatisticsScr* openScreen() {
        auto open = scene().findAll<StatisticsScr>();
        return open.empty() ? nullptr : open.front();
    }
    // Counts the pieces a chart has drawn as children of its "Plot" object; 0 if there is no such
    // object yet.
    static size_t drawn(ChartScr& chart) {
        GameObject* plot = chart.gameObject().findChild("Plot");
        return plot ? plot->childCount() : 0;
    }

    // Set by load() and belonging to the loaded scene.
    GameManagerScr* gm = nullptr;
};

TEST_F(ResultScreenTest, TheVictoryPanelShowsTheLevelsOwnStarThresholdsAndTheSalaryReckoned) {
    load("level2");
    // Differ from the defaults of 4 and 8, so the panel must read the manager's own values.
    gm->LCtoStar1 = 3;
    gm->LCtoStar2 = 6;
    gm->LCtoStar3 = 9;
    // Seven lives fall in the gap between 4–6 and 9–10, yet the salary is still 7 × 70 = 490. The
    // last range ends at 10, so it isn't taken from the lives left.
    gm->LivesCount = 7;
    ResultPanelScr& panel = panelOf(gm->winMenu);
    ASSERT_EQ(panel.starNeedTexts.size(), 3u);
    ASSERT_TRUE(panel.salaryRuleText);
    win();
    EXPECT_EQ(panel.starNeedTexts[0]->text, "1\u20133 \u2665");
    EXPECT_EQ(panel.starNeedTexts[1]->text, "4\u20136 \u2665");
    EXPECT_EQ(panel.starNeedTexts[2]->text, "9\u201310 \u2665");
    EXPECT_EQ(panel.salaryRuleText->text, "70$ \u00d7 7 \u2665");
    EXPECT_EQ(gm->resultSalaryText->text, "490$");
}

TEST_F(ResultScreenTest, TheDefeatPanelShowsWhatEachStarWouldNeedAndWhatAWinPays) {
    // Set before loading, so that the level comes up in this language.
    prefs.setString(PrefKeys::Language, "Russian");
    load("level2");
    ResultPanelScr& panel = panelOf(gm->gameoverMenu);
    ASSERT_TRUE(panel.starNeedsLine && panel.salaryRuleText);
    // With one life left, the next hit is the fatal one.
    gm->LivesCount = 1;
    gm->MinusLive();
    frames(1);
    EXPECT_EQ(panel.starNeedsLine->text,
              "\u2605 1\u20134 \u2665  \u00b7  \u2605\u2605 5\u20138 \u2665  \u00b7  \u2605\u2605\u2605 9\u201310 \u2665");
    EXPECT_EQ(panel.salaryRuleText->text, "Победа даёт 70$ за каждую оставшуюся жизнь");
}

TEST_F(ResultScreenTest, StatisticsOpensOverThePanelWithTheBattlesNumbersAndClosesBackToIt) {
    load("level2");
    BattleStatsScr* stats = BattleStatsScr::of(scene());
    ASSERT_TRUE(stats);
    // The first wave comes; two of its enemies fall to a script's hits, one gets through.
    while (scene().findAll<EnemyScr>().size() < 3)
        frames(10);
    auto enemies = scene().findAll<EnemyScr>();
    // Far more damage than these enemies withstand; the kill count asserted below confirms it.
    enemies[0]->TakeDamage(1000);
    enemies[1]->TakeDamage(1000);
    // Puts the enemy past the end of its path, so it counts as a leak and costs a life.
    enemies[2]->wayIndex = 100;
    // The kills and the leak must be counted before win() stops the battle's time.
    frames(2);
    win();
    // Checks the staging itself, so a wrong number on the screen can't be blamed on the battle.
    ASSERT_EQ(stats->kills, 2);
    ASSERT_EQ(stats->leaks, 1);

    GameObject* button = scene().findByPath("Canvas/WinMenu/Window/Statistics");
    ASSERT_TRUE(button);
    engine.pointer().simulateClick(*button);
    engine.pointer().simulateClick(*button); // a second press opens no second screen
    frames(1);
    ASSERT_EQ(scene().findAll<StatisticsScr>().size(), 1u);
    StatisticsScr& screen = *openScreen();
    EXPECT_EQ(screen.gameObject().parent(), gm->winMenu->parent()) << "on the battle UI's canvas, over the panel";
    EXPECT_EQ(screen.killsValue->text, "2");
    EXPECT_EQ(screen.timeValue->text, ChartScr::clockText(static_cast<float>(stats->seconds())));
    // No tower was built in this battle.
    EXPECT_EQ(screen.towersValue->text, "0 / 0");
    // The minus is the typographic sign U+2212, not a hyphen; nothing was spent, hence 0.
    EXPECT_EQ(screen.energyValue->text, "+" + std::to_string(stats->energyEarned) + " / \u22120");
    for (ChartScr* chart : {screen.energyChart.get(), screen.livesChart.get(), screen.killsChart.get(), screen.damageChart.get()}) {
        ASSERT_TRUE(chart);
        EXPECT_GE(drawn(*chart), 2u) << chart->gameObject().path() << ": at least its two axes";
    }
    // The lives fell once: the step line has a drop, so more than one level.
    EXPECT_GE(drawn(*screen.livesChart), 2u + 3u);
    // Every part of a chart is a plain rectangle or a label: nothing from an image file.
    GameObject* plot = screen.livesChart->gameObject().findChild("Plot");
    ASSERT_TRUE(plot);
    for (size_t i = 0; i < plot->childCount(); ++i) {
        const auto* image = plot->child(i)->getComponent<Image>();
        // An image must have no sprite; a child without an image must be a label.
        EXPECT_TRUE(image ? !image->sprite : plot->child(i)->getComponent<Label>() != nullptr) << plot->child(i)->name();
    }

    screen.Close();
    // Closing takes effect with the next frame, so the search comes after it.
    frames(1);
    EXPECT_EQ(openScreen(), nullptr);
    EXPECT_TRUE(gm->winMenu->activeInHierarchy()) << "back to the victory panel";
}

} // namespace
} // namespace gh
