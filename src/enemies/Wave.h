#pragma once
// One wave of up to three enemy groups: template, count, spawn rate, delay, catalogue index
// and start position per group.

#include "runtime/Describe.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

struct Wave {
    TemplateRef enemyFir, enemySec, enemyThird; // its EnemyScr's _wayType is the group's route
    int countFirst = 0, countSecond = 0, countThird = 0;
    float firstSpawnRate = 0, secondSpawnRate = 0, thirdSpawnRate = 0; // seconds between two enemies
    float firstCountDown = 0, secondCountDown = 0, thirdCountDown = 0; // seconds from the wave start
    int enemyIndex = 0, enemyIndexSec = -1, enemyIndexThird = -1;      // catalogue index; -1: none
    Ref<GameObject> startPosFir, startPosSec, startPosThird;

    static void describe(RecordBuilder<Wave>& r);
};

} // namespace gh
