/*
 * Fills in a result panel's texts once, in start(), from the battle manager and the battle's
 * statistics. livesForStars() turns the three star thresholds into ranges of lives and livesText()
 * words each range, for both the separate labels and the single line. ShowStatistics() runs later,
 * on demand, and puts the statistics screen on the panel's canvas.
 */
#include "battle/ResultPanelScr.h"

#include "battle/BattleStatsScr.h"
#include "battle/GameManagerScr.h"
#include "battle/StatisticsScr.h"
#include "core/PrefKeys.h"
#include "runtime/Canvas.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

// With thresholds 4, 8 and 9 and at most 10 lives the ranges are {1, 4}, {5, 8} and {9, 10}. With
// 4, 8 and 6 the third test takes everything from 6 up, so two stars shrink to {5, 5}.
std::array<std::array<int, 2>, 3> ResultPanelScr::livesForStars(int toStar1, int toStar2, int toStar3, int maxLives) {
    // The manager's three tests, one after the other: 1 to toStar1 lives light one star, more
    // than toStar1 up to toStar2 two, toStar3 or more all three; a later test that passes wins.
    const long long three = std::max(toStar3, 0);
    const auto below3 = [&](long long hi) { return static_cast<int>(std::min<long long>(hi, three - 1)); };
    std::array<std::array<int, 2>, 3> r{};
    r[0] = {1, below3(toStar1)};
    r[1] = {static_cast<int>(std::max<long long>(static_cast<long long>(toStar1) + 1, 1)), below3(toStar2)};
    r[2] = {static_cast<int>(three), maxLives};
    // Only the upper ends are capped. With thresholds 4, 8 and 9 but at most 7 lives, three stars
    // become {9, 7}, an empty range that livesText() shows as a dash.
    for (auto& range : r)
        range[1] = std::min(range[1], maxLives);
    return r;
}

std::string ResultPanelScr::livesText(const std::array<int, 2>& range) {
    if (range[1] < range[0]) return "\u2014";
    if (range[1] == range[0]) return std::to_string(range[0]) + " \u2665";
    return std::to_string(range[0]) + "\u2013" + std::to_string(range[1]) + " \u2665";
}

void ResultPanelScr::start() {
    const GameManagerScr* gm = GameManagerScr::Instance.get();
    if (!gm) return;
    // The same component serves both panels; it is the victory one if the manager's winMenu is
    // this object.
    const bool won = gm->winMenu.get() == &gameObject();
    const BattleStatsScr* stats = BattleStatsScr::of(scene());
    const int startLives = stats ? stats->startLives : gm->HowMuchLives;
    // The larger number is the cap, so a battle that ends with more lives than it began with still
    // has its count inside the ranges.
    const auto ranges = livesForStars(gm->LCtoStar1, gm->LCtoStar2, gm->LCtoStar3, std::max(startLives, gm->LivesCount));
    for (size_t i = 0; i < starNeedTexts.size() && i < ranges.size(); ++i)
        if (Label* l = starNeedTexts[i].get()) l->text = livesText(ranges[i]);
    if (Label* l = starNeedsLine.get()) {
        std::string line;
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (i) line += "  \u00b7  ";
            // Entry i gets i + 1 stars, and the separating dot goes before every entry but the
            // first.
            for (size_t k = 0; k <= i; ++k)
                line += "\u2605";
            line += " " + livesText(ranges[i]);
        }
        l->text = line;
    }
    if (Label* l = salaryRuleText.get()) {
        const bool russian = prefs().getString(PrefKeys::Language) == "Russian";
        const std::string perLife = std::to_string(gm->minSalary) + "$";
        if (won)
            // What was paid, as it was reckoned; a battle that pays nothing (an edited level's)
            // says nothing here.
            l->text = gm->salaryPaid() > 0 ? perLife + " \u00d7 " + std::to_string(gm->LivesCount) + " \u2665" : std::string();
        else
            l->text = russian ? "Победа даёт " + perLife + " за каждую оставшуюся жизнь" : "A win pays " + perLife + " for each life left";
    }
}

void ResultPanelScr::ShowStatistics() {
    if (!StatisticsPref) {
        log().error("BATTLE: " + logBracket() + " ResultPanelScr.StatisticsPref is not set: no statistics to show");
        return;
    }
    // A second press while a screen is open does nothing. One that is already being destroyed does
    // not count, so the button works again straight after Close().
    for (StatisticsScr* open : scene().findAll<StatisticsScr>())
        if (!open->gameObject().isDestroying()) return;
    // Over everything on the panel's canvas: the last child of its root draws on top.
    GameObject* canvas = &gameObject();
    // The walk goes on to the root, so the outermost Canvas wins; if there is none, the panel
    // itself becomes the parent.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (o->getComponent<Canvas>()) canvas = o;
    scene().instantiate(*StatisticsPref.root, canvas, false);
}

void ResultPanelScr::describe(TypeBuilder<ResultPanelScr>& t) {
    t.field("starNeedTexts", &ResultPanelScr::starNeedTexts)
        .field("starNeedsLine", &ResultPanelScr::starNeedsLine)
        .field("salaryRuleText", &ResultPanelScr::salaryRuleText)
        .field("StatisticsPref", &ResultPanelScr::StatisticsPref)
        .method("ShowStatistics", &ResultPanelScr::ShowStatistics);
}

} // namespace gh
