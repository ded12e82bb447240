/*
 * Holds the energy, wave and HP counters of the level settings and shows them in three labels.
 * Each step method changes one counter within its limits and then calls UpdateText, which rewrites
 * all three labels in the language read at start. SendDataToGameManager ends the round: it copies
 * the counters to the game manager, puts them back to their minimums and passes control to the
 * wave panel.
 */
#include "editor/GameStatsLevelEditorScr.h"

#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "editor/WaveStatsPanelScr.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

#include <limits>

namespace gh {

// The language is read once, before the first UpdateText that depends on it. The counters aren't
// reset here, so the labels open with whatever values the fields already hold.
void GameStatsLevelEditorScr::start() {
    _checkLanguage = prefs().getString(PrefKeys::Language, "");
    UpdateText();
}

// A decrement still applies at the minimum, so each counter can go one step below it; an
// increment applies while the counter is below its maximum.
void GameStatsLevelEditorScr::EnergyIncrement() {
    // The second test is written as a subtraction from the largest int because testing the sum
    // itself could overflow, which is undefined for signed values. The limit is compared before
    // the step, so a count just under the maximum can end up to kEnergyStep - 1 above it.
    if (_energyCount < MaxEnergyValue && _energyCount <= std::numeric_limits<int>::max() - kEnergyStep) _energyCount += kEnergyStep;
    UpdateText();
}

void GameStatsLevelEditorScr::EnergyDecrement() {
    // The mirror of the increment's guard: the step is added to the smallest int, so the test
    // can't underflow even with a very low configured minimum.
    if (_energyCount >= MinEnergyValue && _energyCount >= std::numeric_limits<int>::min() + kEnergyStep) _energyCount -= kEnergyStep;
    UpdateText();
}

void GameStatsLevelEditorScr::WaveIncrement() {
    // Needs no overflow test of its own: a count below MaxWaveValue is also below the largest int.
    if (_waveCount < MaxWaveValue) ++_waveCount;
    UpdateText();
}

void GameStatsLevelEditorScr::WaveDecrement() {
    if (_waveCount >= MinWaveValue && _waveCount > std::numeric_limits<int>::min()) --_waveCount;
    UpdateText();
}

void GameStatsLevelEditorScr::HPIncrement() {
    // HP has no configured maximum, so the range of int is its only upper bound.
    if (_liveCount < std::numeric_limits<int>::max()) ++_liveCount;
    UpdateText();
}

void GameStatsLevelEditorScr::HPDecrement() {
    if (_liveCount >= _minHP && _liveCount > std::numeric_limits<int>::min()) --_liveCount;
    UpdateText();
}

void GameStatsLevelEditorScr::UpdateText() {
    // A label that isn't set is skipped, so the panel works with any subset of the three.
    auto set = [](const Ref<Label>& label, std::string text) {
        if (Label* l = label.get()) l->text = std::move(text);
    };
    // An empty language, which start stores when no preference was saved, is treated as English.
    if (_checkLanguage == "English" || _checkLanguage.empty()) {
        set(EnergyCountText, "Energy count:\n" + std::to_string(_energyCount));
        set(WaveCountText, "Wave count:\n" + std::to_string(_waveCount));
        set(LiveCountText, "HP count:\n" + std::to_string(_liveCount));
    } else if (_checkLanguage == "Russian") {
        set(EnergyCountText, "Кол-во энергии:\n" + std::to_string(_energyCount));
        set(WaveCountText, "Кол-во волн:\n" + std::to_string(_waveCount));
        set(LiveCountText, "Кол-во HP:\n" + std::to_string(_liveCount));
    }
}

// The counters are copied before they are reset, since the other order would hand over the
// minimums. A missing manager is logged but doesn't stop the rest: the counters still return to
// their minimums and the wave panel is still called.
void GameStatsLevelEditorScr::SendDataToGameManager() {
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) {
        gm->GameMoney = _energyCount;
        gm->LivesCount = _liveCount;
        gm->WaveCountToWin = _waveCount;
        // The energy and lives named here are the manager's configured starting values.
        log().info("ENERGY: " + std::to_string(gm->HowMuchMoney) + " WAVE: " + std::to_string(_waveCount) +
                   " HP: " + std::to_string(gm->HowMuchLives));
    } else {
        log().error("EDITOR: " + logBracket() + " no GameManagerScr to hand the level settings to");
    }
    // The labels are not refreshed: they keep showing the handed-over values.
    _energyCount = MinEnergyValue;
    _waveCount = MinWaveValue;
    _liveCount = _minHP;
    // Comes last, so the manager already holds the new settings when the wave panel takes over.
    if (WaveStatsPanelScr* panel = _wsps.get())
        panel->SetPanelsActiveOnClick();
    else
        log().error("EDITOR: " + logBracket() + " GameStatsLevelEditorScr._wsps is not set");
}

void GameStatsLevelEditorScr::describe(TypeBuilder<GameStatsLevelEditorScr>& t) {
    // The counters and their limits are registered as fields, so their values can come from
    // outside the code; the step methods therefore compare against the fields and not against
    // constants.
    t.field("EnergyCountText", &GameStatsLevelEditorScr::EnergyCountText)
        .field("WaveCountText", &GameStatsLevelEditorScr::WaveCountText)
        .field("LiveCountText", &GameStatsLevelEditorScr::LiveCountText)
        .field("_energyCount", &GameStatsLevelEditorScr::_energyCount)
        .field("_waveCount", &GameStatsLevelEditorScr::_waveCount)
        .field("_liveCount", &GameStatsLevelEditorScr::_liveCount)
        .field("MaxEnergyValue", &GameStatsLevelEditorScr::MaxEnergyValue)
        .field("MinEnergyValue", &GameStatsLevelEditorScr::MinEnergyValue)
        .field("MaxWaveValue", &GameStatsLevelEditorScr::MaxWaveValue)
        .field("MinWaveValue", &GameStatsLevelEditorScr::MinWaveValue)
        .field("_minHP", &GameStatsLevelEditorScr::_minHP)
        .field("_checkLanguage", &GameStatsLevelEditorScr::_checkLanguage)
        .field("_wsps", &GameStatsLevelEditorScr::_wsps)
        .method("EnergyIncrement", &GameStatsLevelEditorScr::EnergyIncrement)
        .method("EnergyDecrement", &GameStatsLevelEditorScr::EnergyDecrement)
        .method("WaveIncrement", &GameStatsLevelEditorScr::WaveIncrement)
        .method("WaveDecrement", &GameStatsLevelEditorScr::WaveDecrement)
        .method("HPIncrement", &GameStatsLevelEditorScr::HPIncrement)
        .method("HPDecrement", &GameStatsLevelEditorScr::HPDecrement)
        .method("SendDataToGameManager", &GameStatsLevelEditorScr::SendDataToGameManager)
        .method("UpdateText", &GameStatsLevelEditorScr::UpdateText);
}

} // namespace gh
