#include "battle/BattleTypes.h"

#include "battle/AdsCore.h"
#include "battle/BattleFeedbackScr.h"
#include "battle/FadeAwayScr.h"
#include "battle/GameManagerScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

void registerBattleTypes(TypeRegistry& registry) {
    registerType<GameManagerScr>(registry, "GameManagerScr");
    registerType<AdsCore>(registry, "AdsCore");
    registerType<BattleFeedbackScr>(registry, "BattleFeedbackScr");
    registerType<FadeAwayScr>(registry, "FadeAwayScr");
}

} // namespace gh
