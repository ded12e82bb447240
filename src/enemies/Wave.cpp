/*
 * Binds the names of a wave's fields to the members of Wave through the record builder; no
 * spawning is done here.
 */
#include "enemies/Wave.h"

#include "runtime/TypeRegistry.h"

namespace gh {

void Wave::describe(RecordBuilder<Wave>& r) {
    // The three groups are flat parallel fields, not an array, so another group would need one
    // more field of every kind here and in the struct.
    r.field("enemyFir", &Wave::enemyFir)
        .field("enemySec", &Wave::enemySec)
        .field("enemyThird", &Wave::enemyThird)
        .field("countFirst", &Wave::countFirst)
        .field("countSecond", &Wave::countSecond)
        .field("countThird", &Wave::countThird)
        .field("firstSpawnRate", &Wave::firstSpawnRate)
        .field("secondSpawnRate", &Wave::secondSpawnRate)
        .field("thirdSpawnRate", &Wave::thirdSpawnRate)
        .field("firstCountDown", &Wave::firstCountDown)
        .field("secondCountDown", &Wave::secondCountDown)
        .field("thirdCountDown", &Wave::thirdCountDown)
        .field("enemyIndex", &Wave::enemyIndex)
        .field("enemyIndexSec", &Wave::enemyIndexSec)
        .field("enemyIndexThird", &Wave::enemyIndexThird)
        .field("startPosFir", &Wave::startPosFir)
        .field("startPosSec", &Wave::startPosSec)
        .field("startPosThird", &Wave::startPosThird);
}

} // namespace gh
