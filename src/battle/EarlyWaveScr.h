#pragma once
// The early-wave button of the battle UI: while the field is clear and the spawner counts down
// to the next wave, the player may call that wave at once and is paid energy for the seconds
// saved. The button is shown only while a wave may be called (never with enemies alive, never
// after the last counted wave, never in a paused or finished battle) and shows its bonus.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

namespace gh {

class EnemySpawnScr;
template <class T> class TypeBuilder;

class EarlyWaveScr : public Component {
public:
    Ref<GameObject> button;   // shown while a wave may be called
    Ref<Label> bonusText;     // "+N" energy
    float bonusPerSecond = 2; // energy per second of countdown saved, rounded down

    /// The button: start the counted-down wave now and pay the bonus.
    void CallWave();
    /// The bonus a call would pay now (0 when no wave may be called).
    [[nodiscard]] int BonusNow() const;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<EarlyWaveScr>& t);

private:
    [[nodiscard]] EnemySpawnScr* spawner() const;
    [[nodiscard]] int bonusFor(float seconds) const;

    Ref<EnemySpawnScr> _spawner;
};

} // namespace gh
