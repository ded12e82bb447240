#pragma once
// The result screen, opened from the victory and defeat panels: the battle's statistics
// (BattleStatsScr) as four charts drawn by the game (energy and lives over the battle's time,
// enemies killed per wave with those that got through on top, damage per tower kind) and the
// totals: time, kills, towers built and sold, energy earned and spent.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

namespace gh {

class ChartScr;
template <class T> class TypeBuilder;

class StatisticsScr : public Component {
public:
    Ref<ChartScr> energyChart;
    Ref<ChartScr> livesChart;
    Ref<ChartScr> killsChart;
    Ref<ChartScr> damageChart;
    Ref<Label> timeValue;   // "3:25"
    Ref<Label> killsValue;  // "120"
    Ref<Label> towersValue; // built / sold: "6 / 1"
    Ref<Label> energyValue; // earned / spent: "+1240 / -900"

    /// Back to the panel it was opened from.
    void Close();

    void start() override;
    static void describe(TypeBuilder<StatisticsScr>& t);
};

} // namespace gh
