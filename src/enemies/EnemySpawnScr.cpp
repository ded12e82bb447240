#include "enemies/EnemySpawnScr.h"

namespace gh {

void EnemySpawnScr::start() {}
void EnemySpawnScr::update() {}
void EnemySpawnScr::StartWave() {}
Routine EnemySpawnScr::SpawnGroup(int) { co_return; }

void EnemySpawnScr::describe(TypeBuilder<EnemySpawnScr>& t) {
    t.field("EnemiesAlive", &EnemySpawnScr::EnemiesAlive)
        .field("waves", &EnemySpawnScr::waves)
        .field("gcs", &EnemySpawnScr::gcs)
        .field("timeBtwWaves", &EnemySpawnScr::timeBtwWaves)
        .field("countDown", &EnemySpawnScr::countDown)
        .field("waveIndex", &EnemySpawnScr::waveIndex)
        .field("alarmText", &EnemySpawnScr::alarmText)
        .field("CanStart", &EnemySpawnScr::CanStart);
}

} // namespace gh
