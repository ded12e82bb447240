#pragma once
// The wave spawner: waits for a clear field, counts down, announces each wave and releases its
// groups; the spawned enemies become its children.

#include "core/GameControllerScr.h"
#include "enemies/Wave.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Routine.h"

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

private:
    void StartWave();
    /// One group of the current wave (0, 1 or 2).
    Routine SpawnGroup(int group);
};

} // namespace gh
