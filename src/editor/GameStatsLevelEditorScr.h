#pragma once
// The editor's level settings: starting energy, number of waves and lives, set with +/-
// buttons and handed over to the battle manager, which then asks the wave editor panel to
// check the board.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

class WaveStatsPanelScr;
template <class T> class TypeBuilder;

class GameStatsLevelEditorScr : public Component {
public:
    static constexpr int kEnergyStep = 100;

    Ref<Label> EnergyCountText, WaveCountText, LiveCountText;
    int _energyCount = 100;
    int _waveCount = 5;
    int _liveCount = 10;
    int MaxEnergyValue = 2000, MinEnergyValue = 200; // energy counter limits
    int MaxWaveValue = 20, MinWaveValue = 2;         // wave counter limits; at most the spawner's records - 1
    int _minHP = 1;
    std::string _checkLanguage;
    Ref<WaveStatsPanelScr> _wsps;

    void EnergyIncrement();
    void EnergyDecrement();
    void WaveIncrement();
    void WaveDecrement();
    void HPIncrement();
    void HPDecrement();
    void SendDataToGameManager();
    void UpdateText();

    void start() override;
    static void describe(TypeBuilder<GameStatsLevelEditorScr>& t);
};

} // namespace gh
