#pragma once
// The wave spawner: waits for a clear field, counts down, announces each wave and releases its
// groups; the spawned enemies become its children.

#include "core/GameControllerScr.h"
#include "enemies/Wave.h"
#include "runtime/Animator.h"
#include "runtime/Component.h"
#include "runtime/Routine.h"

#include <vector>

namespace gh {

class EnemySpawnScr : public Component {
public:
    int EnemiesAlive = 0; // of the current wave, counting those not yet spawned
    std::vector<Wave> waves;
    Ref<GameControllerScr> gcs;
    float timeBtwWaves = 0; // seconds, counted once the field is clear
    float countDown = 0;    // seconds until the next wave may start
    int waveIndex = -1;     // next wave to start; -1 names none
    Ref<Animator> alarmText;
    bool CanStart = false;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<EnemySpawnScr>& t);

    /// The wave the countdown is running for, or null: the field is clear, waves may start,
    /// the spawner is active and a wave is left. The wave after the last counted one is not
    /// named: its start is the victory, and none of its enemies ever comes.
    [[nodiscard]] const Wave* CountingDownTo() const;
    /// True while the player may call the counted-down wave at once: as CountingDownTo(),
    /// and the battle is neither paused nor over.
    [[nodiscard]] bool CanCallWaveEarly() const;
    /// Starts the counted-down wave now, as the countdown's end would; returns the seconds
    /// it saved, or 0 when no wave may be called (nothing changes then).
    float CallWaveEarly();

private:
    void StartWave();
    /// One group of the current wave (0, 1 or 2).
    Routine SpawnGroup(int group);
};

} // namespace gh
