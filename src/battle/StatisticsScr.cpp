/*
 * Copies the battle's statistics into labels and charts once, in start(), so the screen shows the
 * figures of the moment it opened. Each label and chart is optional and is skipped when not set.
 * Close() destroys the whole object, and opening the screen again takes a new instance.
 */
#include "battle/StatisticsScr.h"

#include "battle/BattleStatsScr.h"
#include "battle/ChartScr.h"
#include "core/GameControllerScr.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"
#include "towers/TowerNames.h"

#include <algorithm>

namespace gh {

namespace {
void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}
} // namespace

void StatisticsScr::start() {
    const BattleStatsScr* stats = BattleStatsScr::of(scene());
    if (!stats) {
        log().error("BATTLE: " + logBracket() + " no battle statistics in the scene: the result screen stays empty");
        return;
    }
    // The same duration goes to the time label and to both step charts, so their time axes agree
    // with the time shown.
    const float seconds = static_cast<float>(stats->seconds());
    setText(timeValue, ChartScr::clockText(seconds));
    setText(killsValue, std::to_string(stats->kills));
    setText(towersValue, std::to_string(stats->towersBuilt) + " / " + std::to_string(stats->towersSold));
    setText(energyValue, "+" + std::to_string(stats->energyEarned) + " / \u2212" + std::to_string(stats->energySpent));

    if (ChartScr* c = energyChart.get()) c->ShowSteps(stats->energyOverTime, seconds);
    if (ChartScr* c = livesChart.get()) c->ShowSteps(stats->livesOverTime, seconds);
    if (ChartScr* c = killsChart.get()) {
        // The two lists may differ in length: with kills for 3 waves and leaks for 5, five bars
        // are drawn and the missing kills stay 0.
        const size_t waves = std::max(stats->killsPerWave.size(), stats->leaksPerWave.size());
        std::vector<float> kills(waves, 0), leaks(waves, 0);
        std::vector<std::string> names;
        for (size_t i = 0; i < waves; ++i) {
            if (i < stats->killsPerWave.size()) kills[i] = static_cast<float>(stats->killsPerWave[i]);
            if (i < stats->leaksPerWave.size()) leaks[i] = static_cast<float>(stats->leaksPerWave[i]);
            // Waves are numbered from 1 for the player, while the lists count from 0.
            names.push_back(std::to_string(i + 1));
        }
        c->ShowBars(kills, leaks, names);
    }
    if (ChartScr* c = damageChart.get()) {
        const GameControllerScr* catalogue = scene().findFirst<GameControllerScr>(true);
        std::vector<float> damage;
        std::vector<std::string> names;
        // Damage and name are pushed together, so both lists keep the same length and order for
        // ShowBars.
        for (const TowerDamage& d : stats->damageByTower) {
            damage.push_back(d.damage);
            const Tower* record = catalogue ? catalogue->findTower(d.tower) : nullptr;
            // Without a catalogue, or for a tower it does not know, the kind stored with the
            // damage serves as the name.
            names.push_back(record ? towerDisplayName(*record) : d.kind);
        }
        // The second series is empty: these bars have nothing stacked on them.
        c->ShowBars(damage, {}, names);
    }
}

void StatisticsScr::Close() {
    // A second call while the object is already being destroyed does nothing.
    if (!gameObject().isDestroying()) scene().destroy(gameObject());
}

void StatisticsScr::describe(TypeBuilder<StatisticsScr>& t) {
    t.field("energyChart", &StatisticsScr::energyChart)
        .field("livesChart", &StatisticsScr::livesChart)
        .field("killsChart", &StatisticsScr::killsChart)
        .field("damageChart", &StatisticsScr::damageChart)
        .field("timeValue", &StatisticsScr::timeValue)
        .field("killsValue", &StatisticsScr::killsValue)
        .field("towersValue", &StatisticsScr::towersValue)
        .field("energyValue", &StatisticsScr::energyValue)
        .method("Close", &StatisticsScr::Close);
}

} // namespace gh
