#pragma once
// What the victory and defeat panels say beside the result: the lives each star needs (the
// level's own thresholds, as the battle manager judges them, up to the lives the battle began
// with), the salary and how it is reckoned, and a button to the battle's statistics.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <array>
#include <string>
#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class ResultPanelScr : public Component {
public:
    std::vector<Ref<Label>> starNeedTexts; // under star 1, 2, 3: "1–4 ♥"
    Ref<Label> starNeedsLine;              // all three in one line: "★ 1–4 ♥  ·  ★★ 5–8 ♥  ·  ★★★ 9–10 ♥"
    Ref<Label> salaryRuleText;             // "70$ × 10 ♥", or what a win would pay
    TemplateRef StatisticsPref;            // the result screen that ShowStatistics opens

    /// The lives that end a won battle with 1, 2 and 3 stars, as {lowest, highest}; the highest
    /// is below the lowest where no number of lives, up to `maxLives`, gives that many.
    [[nodiscard]] static std::array<std::array<int, 2>, 3> livesForStars(int toStar1, int toStar2, int toStar3, int maxLives);
    /// "1–4 ♥", "10 ♥" or "—".
    [[nodiscard]] static std::string livesText(const std::array<int, 2>& range);

    /// Opens the battle's statistics over the panel.
    void ShowStatistics();

    void start() override;
    static void describe(TypeBuilder<ResultPanelScr>& t);
};

} // namespace gh
